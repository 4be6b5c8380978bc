/*
 * SetUp() boots the game anew for each test; play() then jumps straight to a level, the path
 * helpers read or click its objects, and the two wait helpers move time by running frames.
 */
#pragma once
// The whole game booted to the main menu, ready to play a level of the
// authored play scene.
#include <cmath>
#include <string>

#include "engine_fixture.h"
#include "level/ui_manager.h"
#include "platform/core/object_path.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "scenes/game.h"
#include "state/game_manager.h"

namespace sr::test {

class PlayTest : public EngineTest {
protected:
    void SetUp() override {
        installGame(*engine);
        engine->loadScene(0);
        // The start-up scenes get at most 600 frames, so a boot that hangs fails the ASSERT
        // instead of looping for ever.
        for (int n = 0; n < 600 && engine->activeSceneName() != "MainMenu"; ++n) engine->step();
        ASSERT_EQ(engine->activeSceneName(), "MainMenu");
    }

    // Looked up on every call, so after a scene load these give the current instance.
    GameManager& game() { return GameManager::Instance.get(); }
    UIManager& ui() { return UIManager::Instance.get(); }

    // Mode and level are set before the load because the scene reads them as it starts. Mode 1 is
    // sniper.
    void play(int level, int mode = 1) {
        game().currentMode = mode;
        game().SelectedLevel = level;
        loadNow("PlayScene");
    }

    // Throws on a wrong path, so a misspelt name ends the test with that name in the message.
    SceneObject& at(const std::string& path) {
        auto* object = findObjectAt(*engine, path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    float scaleOf(const std::string& path) { return at(path).localScale().x; }
    std::string textOf(const std::string& path) { return at(path).get<TextWidget>()->text; }
    bool click(const std::string& path) { return at(path).get<ButtonWidget>()->click(); }
    void escape() {
        engine->input().tapKey(Key::Escape);
        engine->step();
    }

    // Frames until the game clock has moved that far (it must be running).
    void gameSeconds(double seconds) {
        // The epsilon keeps rounding in the summed frame times from costing an extra frame. The
        // ASSERT leaves just this helper; the test itself runs on.
        const double until = engine->clock().time() + seconds;
        for (int guard = 0; engine->clock().time() < until - kTimeEpsilon; ++guard) {
            ASSERT_LT(guard, 100000) << "game clock stands still";
            engine->step();
        }
    }
    // Rounds to whole frames and also works while the world is stopped.
    void realSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kHeadlessFrameTime))); }
};

} // namespace sr::test
