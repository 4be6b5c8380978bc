#pragma once
// The player's kill-cam choice, which the shot rules obey and the window's
// settings panel sets: on, the last head shot flies the slow-motion bullet;
// off, it finishes the level as a body shot does. Kept in the preferences.
#include "platform/prefs/preference_store.h"

namespace sr::killcam {

bool on(const PreferenceStore& prefs); // on unless turned off
void set(PreferenceStore& prefs, bool on);

} // namespace sr::killcam
