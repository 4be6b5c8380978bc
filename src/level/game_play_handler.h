#pragma once
// The play scene's second, thin controller: the level settings table and a
// menu exit. The newest copy always takes the registration.
#include <vector>

#include "platform/core/behaviour.h"
#include "state/level_setting.h"

namespace sr {

class GamePlayHandler : public Behaviour {
    SR_CLASS(GamePlayHandler)
public:
    static Ref<GamePlayHandler> SharedInstance;
    std::vector<LevelSetting> GameLevel; // index = level number - 1
    Ref<SceneObject> Player1, Player2, Player3, vUi, vUIshooter, PlayerCamera, GameController, GamePlayer;

    void LevelStart() {}
    void Resume() {}
    void Menu();

    void onCreated() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
