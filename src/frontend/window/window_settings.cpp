/*
 * Loads, saves and edits the window's settings. Two tables pair a preference key with a member
 * pointer and a label, so loading, saving and the panel walk the same rows, and a new flag or
 * amount needs only a row and its field. The kill cam sits outside both tables because its value
 * goes through the killcam functions. The panel changes just the values it is handed; they reach
 * the store once the caller passes them to saveSettings.
 */
#include "frontend/window/window_settings.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/replay/replay.h"
#include "state/kill_cam.h"
#include "state/pref_keys.h"

namespace sr {

namespace {

struct Flag {
    const char* key;
    bool WindowSettingsValues::*value;
    const char* label;
};

constexpr Flag kFlags[] = {
    {"window.invertLook", &WindowSettingsValues::invertLook, "Invert vertical look"},
    {"window.fireWithMouse", &WindowSettingsValues::fireWithMouse, "Fire with the left button (else only the on-screen control)"},
    {"window.leftHanded", &WindowSettingsValues::leftHanded, "Left-handed layout"},
    {"window.lowPower", &WindowSettingsValues::lowPower, "Low power (30 frames a second)"},
    {"window.sway", &WindowSettingsValues::sway, "Scope sway (hold Shift to hold your breath)"},
    {"window.captions", &WindowSettingsValues::captions, "Captions for sound cues"},
    {"window.colourBlindSafe", &WindowSettingsValues::colourBlindSafe, "Colour-blind-safe palette"},
};
// The game's own choice, kept where the shot rules read it.
constexpr const char* kKillCamLabel = "Kill cam on the last head shot (off: it ends as a body shot)";

// The range bounds both the slider and what load accepts from the store.
struct Amount {
    const char* key;
    float WindowSettingsValues::*value;
    const char* label;
    float min, max;
};

constexpr Amount kAmounts[] = {
    {"window.lookSensitivity", &WindowSettingsValues::lookSensitivity, "Look sensitivity", 0.02f, 0.5f},
    {"window.scopeSensitivity", &WindowSettingsValues::scopeSensitivity, "Scope sensitivity", 0.1f, 2.0f},
};

} // namespace

WindowSettingsValues WindowSettingsValues::load(const PreferenceStore& prefs) {
    WindowSettingsValues v;
    for (const auto& f : kFlags)
        if (prefs.hasKey(f.key)) v.*f.value = prefs.getInt(f.key) != 0;
    v.killCam = killcam::on(prefs);
    // Hundredths back to a float, held to the row's range: a stored 900 for the look sensitivity
    // becomes 9.0 and is clamped to 0.5.
    for (const auto& a : kAmounts)
        if (prefs.hasKey(a.key))
            v.*a.value = std::clamp(static_cast<float>(prefs.getInt(a.key)) / 100.0f, a.min, a.max);
    return v;
}

void WindowSettingsValues::save(PreferenceStore& prefs) const {
    for (const auto& f : kFlags) prefs.setInt(f.key, this->*f.value ? 1 : 0);
    killcam::set(prefs, killCam);
    // Rounded, not truncated: 0.126 is kept as 13 and loads as 0.13.
    for (const auto& a : kAmounts) prefs.setInt(a.key, static_cast<int>(std::lround(this->*a.value * 100.0f)));
}

void saveSettings(Engine& engine, const WindowSettingsValues& values) {
    // Compared before saving, since save overwrites the stored choice. An unchanged kill cam
    // reports no input.
    if (values.killCam == killcam::on(engine.prefs())) return values.save(engine.prefs());
    // Stays in scope while the save below runs, so the write happens under the reported input.
    ReportedInput input(engine, {0, InputKind::PrefInt, prefkeys::KillCam, values.killCam ? 1 : 0, {}, {}});
    values.save(engine.prefs());
}

bool drawSettingsPanel(WindowSettingsValues& values, bool& open) {
    if (!open) return false;
    bool changed = false;
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, {0.5f, 0.5f});
    if (ImGui::Begin("Window settings", &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        // The |= does not short-circuit, so the remaining widgets are still drawn after one
        // reports a change.
        for (const auto& a : kAmounts) changed |= ImGui::SliderFloat(a.label, &(values.*a.value), a.min, a.max, "%.2f");
        for (const auto& f : kFlags) changed |= ImGui::Checkbox(f.label, &(values.*f.value));
        changed |= ImGui::Checkbox(kKillCamLabel, &values.killCam);
        if (ImGui::Button("Close")) open = false;
    }
    // ImGui wants End even when Begin returned false.
    ImGui::End();
    return changed;
}

} // namespace sr
