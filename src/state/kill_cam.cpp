/*
 * Stores the choice as 1 or 0; an absent key reads as 1, and any nonzero value counts as on.
 */
#include "state/kill_cam.h"

#include "state/pref_keys.h"

namespace sr::killcam {

bool on(const PreferenceStore& prefs) { return prefs.getInt(prefkeys::KillCam, 1) != 0; }

void set(PreferenceStore& prefs, bool on) { prefs.setInt(prefkeys::KillCam, on ? 1 : 0); }

} // namespace sr::killcam
