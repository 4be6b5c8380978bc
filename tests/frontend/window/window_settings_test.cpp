/*
 * Checks the defaults that WindowSettingsValues loads from an empty store, the way back of changed
 * values, and the kill cam setting shared with the game's rules.
 */
#include <gtest/gtest.h>

#include "frontend/window/window_settings.h"
#include "state/kill_cam.h"

namespace sr::test {

TEST(WindowSettings, AbsentKeysAreTheGamesBehaviourAndValuesRoundTripUnderTheirOwnKeys) {
    PreferenceStore prefs;
    const auto fresh = WindowSettingsValues::load(prefs);
    EXPECT_TRUE(fresh.fireWithMouse);
    EXPECT_FALSE(fresh.leftHanded);
    EXPECT_FALSE(fresh.captions);
    EXPECT_FLOAT_EQ(fresh.lookSensitivity, 0.12f);

    WindowSettingsValues changed;
    changed.lookSensitivity = 0.3f;
    changed.invertLook = true;
    changed.fireWithMouse = false;
    changed.colourBlindSafe = true;
    changed.save(prefs);
    // The store was empty before save, so each integer key found here was written by it.
    for (const auto& [key, value] : prefs.ints()) EXPECT_EQ(key.rfind("window.", 0), 0u) << key;
    const auto back = WindowSettingsValues::load(prefs);
    EXPECT_FLOAT_EQ(back.lookSensitivity, 0.3f);
    EXPECT_TRUE(back.invertLook);
    EXPECT_FALSE(back.fireWithMouse);
    EXPECT_TRUE(back.colourBlindSafe);

    // The kill cam is the rules' choice: the panel writes it where they read it.
    EXPECT_TRUE(back.killCam);
    // Read through the rules' own function, so the panel and the rules cannot drift apart on where
    // the choice is kept.
    EXPECT_TRUE(killcam::on(prefs));
    changed.killCam = false;
    changed.save(prefs);
    EXPECT_FALSE(killcam::on(prefs));
    EXPECT_FALSE(WindowSettingsValues::load(prefs).killCam);

    // The sensitivity is stored as an integer; load limits it to 0.5, the slider's upper end.
    prefs.setInt("window.lookSensitivity", 100000); // a hand-edited file stays within the slider
    EXPECT_FLOAT_EQ(WindowSettingsValues::load(prefs).lookSensitivity, 0.5f);
}

} // namespace sr::test
