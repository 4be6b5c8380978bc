#pragma once
// The window's own settings, kept in the preference store under keys of
// their own ("window.…", none of the game's), and the kill-cam choice, which
// the shot rules obey and so goes through the game state. Absent keys give
// the game's own behaviour; sensitivities are kept in hundredths.
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"

namespace sr {

struct WindowSettingsValues {
    float lookSensitivity = 0.12f;  // degrees per pixel
    float scopeSensitivity = 0.6f;  // times the look sensitivity, then times the zoom
    bool invertLook = false;
    bool fireWithMouse = true;      // else only the on-screen control fires
    bool leftHanded = false;        // the fire control on the left
    bool lowPower = false;          // 30 frames a second
    bool sway = true;               // the scoped rifle sways; Shift holds the breath
    bool captions = false;          // sound cues written on screen
    bool colourBlindSafe = false;   // characters and reticle in a palette safe for colour blindness
    bool killCam = true;            // the last head shot flies the slow-motion bullet

    static WindowSettingsValues load(const PreferenceStore& prefs);
    void save(PreferenceStore& prefs) const;
};

// Draws the settings panel (ImGui) while open. Returns whether anything
// changed; saveSettings keeps the change (between frames: the kill cam is a rule).
bool drawSettingsPanel(WindowSettingsValues& values, bool& open);
// Saves them, noting a change of the kill cam for a replay.
void saveSettings(Engine& engine, const WindowSettingsValues& values);

} // namespace sr
