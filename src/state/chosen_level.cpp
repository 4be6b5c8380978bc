/*
 * Turns the game manager's level, counted from 1, into a checked table index;
 * GameManager::Instance must be set first.
 */
#include "state/chosen_level.h"

#include "state/game_manager.h"

namespace sr {

int chosenLevel() { return GameManager::Instance->SelectedLevel; }

std::optional<std::size_t> chosenLevelIndex(std::size_t entries) {
    const int level = chosenLevel();
    // Testing for less than 1 first keeps negatives out of the cast. With 10 entries, level 10
    // gives index 9 and level 11 none.
    if (level < 1 || static_cast<std::size_t>(level) > entries) return std::nullopt;
    return static_cast<std::size_t>(level - 1);
}

} // namespace sr
