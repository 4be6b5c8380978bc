/*
 * Runs the weapon screen's carousel together with its shop. The member index ties everything
 * together: it picks the key in guns, the price in coins and the lock in LockObjs, so these tables
 * must share one order. Browsing passes WeaponSwitch along to refresh the buttons and lock, Unlock
 * buys the rifle at index, and Confirm stores that index. Ownership lives in the preferences, not
 * in this object.
 */
#include "menus/weapon_selection_handler.h"

#include <algorithm>

#include "menus/carousel.h"
#include "menus/menu_parts.h"
#include "menus/weapon_selection.h"
#include "platform/core/engine.h"
#include "services/audio_clips_source.h"
#include "services/sound_calls.h"
#include "state/coins.h"
#include "state/game_manager.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace sr {

WeaponSelectionHandler::WeaponSelectionHandler() : guns(kWeaponTable.begin(), kWeaponTable.end()) {}

void WeaponSelectionHandler::onBeforeFirstFrame() {
    LvlUnlocked = 1;
    // WeaponEnabler reads the preference itself and not rifleOwned, so the sniper's flag has to be
    // really stored.
    engine().prefs().setInt(prefkeys::Sniper, 1);
    weaponsList = buildCarousel(*this);
    playMusic(&AudioClipsSource::WeaponSelectionClip);
    // The cap applies only upwards: 7 becomes 5, which hides locks 0 to 3 and opens buttons 1 to
    // 4, while 0 or 1 opens nothing.
    LvlUnlocked = std::min(GameManager::Instance->GData->WeaponSelected, kMaxUnlocked);
    UnlockLevels();
}

void WeaponSelectionHandler::UnlockLevels() { openUnlocked(*this, LockObjs, LevelObjs, LvlUnlocked); }

bool WeaponSelectionHandler::owned(const std::string& key) const {
    return rifleOwned(engine().prefs(), key);
}

void WeaponSelectionHandler::showOwned(bool isOwned) {
    select->object().setActive(isOwned);
    unlock->object().setActive(!isOwned);
}

// Brings the buttons and the lock in line with the rifle at index. It reads the member, so after
// browsing it has to run once index has moved.
void WeaponSelectionHandler::WeaponSwitch() {
    const std::string& key = entry(guns, index, *this, "guns");
    if (key == prefkeys::Sniper) {
        showOwned(true);
        return;
    }
    // The entry call above has already thrown on an empty guns, so begin() + 1 is a valid position
    // here.
    if (std::find(guns.begin() + 1, guns.end(), key) == guns.end()) return;
    const bool isOwned = owned(key);
    showOwned(isOwned);
    entry(LockObjs, index, *this, "LockObjs")->setActive(!isOwned);
}

// A rifle already owned, the first one included, costs nothing again.
void WeaponSelectionHandler::Unlock() {
    const std::string& key = entry(guns, index, *this, "guns");
    if (owned(key)) {
        WeaponSwitch();
        return;
    }
    // The price is looked up before anything is charged, so a missing table entry throws with the
    // balance untouched.
    const int price = entry(coins, index, *this, "coins");
    auto& prefs = engine().prefs();
    // The name before :: is looked up among namespaces and types only, so this finds the coins
    // namespace and not the price table. A refused charge shows the notice and leaves the flag,
    // buttons and lock alone.
    if (!coins::charge(prefs, price)) {
        noCoins->setActive(true);
        return;
    }
    // The flag is set only after the charge succeeded; from here on owned() is true and another
    // Unlock stops before the charge.
    prefs.setInt(key, 1);
    showOwned(true);
    displayCoins->text = std::to_string(coins::balance(prefs));
    entry(LockObjs, index, *this, "LockObjs")->setActive(false);
}

void WeaponSelectionHandler::ToggleLeft() {
    browseCarousel(*this, weaponsList, index, -1, [this] { WeaponSwitch(); });
}

void WeaponSelectionHandler::ToggleRight() {
    browseCarousel(*this, weaponsList, index, +1, [this] { WeaponSwitch(); });
}

void WeaponSelectionHandler::Ok() { noCoins->setActive(false); }

void WeaponSelectionHandler::Confirm() { confirmWeapon(engine(), index); }

void WeaponSelectionHandler::NextButtonClick() { GameManager::Instance->ChangeScene(scenes::Loading); }

void WeaponSelectionHandler::BackButtonClick() { GameManager::Instance->ChangeScene(scenes::MainMenu); }

// Puts val in the game manager's SelectedWeapon and goes to the loading scene; the stored
// preference that Confirm writes is not changed.
void WeaponSelectionHandler::LevelButtonPressed(int val) {
    GameManager::Instance->SelectedWeapon = val;
    NextButtonClick();
}

void WeaponSelectionHandler::inspect(Inspector& in) {
    in.field("lockedWeapon", lockedWeapon);
    in.field("index", index);
    in.field("noCoins", noCoins);
    in.field("LvlUnlocked", LvlUnlocked);
    in.operation("ToggleLeft", this, &WeaponSelectionHandler::ToggleLeft);
    in.operation("ToggleRight", this, &WeaponSelectionHandler::ToggleRight);
    in.operation("WeaponSwitch", this, &WeaponSelectionHandler::WeaponSwitch);
    in.operation("Unlock", this, &WeaponSelectionHandler::Unlock);
    in.operation("Ok", this, &WeaponSelectionHandler::Ok);
    in.operation("Confirm", this, &WeaponSelectionHandler::Confirm);
    in.operation("NextButtonClick", this, &WeaponSelectionHandler::NextButtonClick);
    in.operation("BackButtonClick", this, &WeaponSelectionHandler::BackButtonClick);
    in.operation("UnlockLevels", this, &WeaponSelectionHandler::UnlockLevels);
    in.operation("LevelButtonPressed", std::function<void(int)>([this](int val) { LevelButtonPressed(val); }));
}

} // namespace sr
