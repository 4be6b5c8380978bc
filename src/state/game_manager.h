#pragma once
// The game state that outlives scenes: mode, chosen level and weapon, and the
// progress record. The first copy registers and survives loads; later copies
// (brought back by re-entering its scene) remove themselves.
#include "platform/core/behaviour.h"
#include "state/game_data.h"

namespace sr {

inline constexpr int kLevelCount = 10;

class GameManager : public Behaviour {
    SR_CLASS(GameManager)
public:
    static Ref<GameManager> Instance;

    Ref<GameData> GData;
    int currentMode = 0;   // 0 menus, 1 sniper play, 2 campaign (never entered)
    int SelectedLevel = 1; // 1..10
    int SelectedWeapon = 0;

    void ChangeScene(const std::string& SceneName);

    void onCreated() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
