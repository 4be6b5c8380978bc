/*
 * Marks the kit's weapons available from stored preferences and picks the position the player
 * starts on.
 */
#include "menus/weapon_enabler.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "state/game_manager.h"
#include "state/pref_keys.h"

namespace sr {

namespace {
std::string lowerCase(std::string text) {
    // Taking the character as unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

void WeaponEnabler::onBeforeFirstFrame() {
    // A missing flag or any value other than 1 makes the weapon unavailable.
    for (auto& weapon : weapons)
        weapon->available = engine().prefs().getInt(lowerCase(weapon->object().name())) == 1;
}

int startingWeaponPosition(Engine& engine) {
    if (GameManager::Instance->currentMode == 1) return 1;
    return engine.prefs().getInt(prefkeys::WeaponSelected);
}

} // namespace sr
