#pragma once
// The weapon screen: the rifle carousel with the shop. Owned rifles show the
// use button, the others the buy button and their lock; buying charges the
// price once and never for a rifle already owned; confirming stores the
// rifle's index and goes on to level selection.
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "state/pref_keys.h"

namespace sr {

// The weapon table's keys by weapon index; each is also the preference key of
// that rifle's owned flag.
inline constexpr std::array<const char*, 5> kWeaponTable{prefkeys::Sniper, prefkeys::ArctSniper, prefkeys::Armorlite,
                                                         prefkeys::DMR50, prefkeys::TimberWare};

class WeaponSelectionHandler : public Behaviour {
    SR_CLASS(WeaponSelectionHandler)
public:
    static constexpr int kMaxUnlocked = 5;

    std::vector<Ref<SceneObject>> LockObjs;  // by weapon index
    std::vector<Ref<SceneObject>> LevelObjs; // buttons opened by UnlockLevels
    Ref<ButtonWidget> select;                // use: shown for an owned weapon
    Ref<ButtonWidget> unlock;                // buy: shown for a weapon not owned
    int lockedWeapon = 0;
    std::vector<Ref<SceneObject>> weaponsList;
    int index = 0;
    std::vector<int> coins; // price by weapon index
    std::vector<std::string> guns;
    Ref<SceneObject> noCoins;
    Ref<TextWidget> displayCoins;
    int LvlUnlocked = 1;

    WeaponSelectionHandler();

    void ToggleLeft();
    void ToggleRight();
    void WeaponSwitch();
    void Unlock();
    void Ok();
    void Confirm();
    void NextButtonClick();
    void BackButtonClick();
    void LevelButtonPressed(int val);
    void UnlockLevels();

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    bool owned(const std::string& key) const;
    void showOwned(bool isOwned);
};

} // namespace sr
