#pragma once
// The level chosen for play, the one way into a per-level table. Every such
// table is authored with one entry per level, index = level number - 1; a
// chosen level the table has no entry for gives none, never a stray index.
#include <cstddef>
#include <optional>

namespace sr {

// GameManager's SelectedLevel.
int chosenLevel();

// Where the chosen level sits in a table of that many entries; none when it
// lies outside.
std::optional<std::size_t> chosenLevelIndex(std::size_t entries);

// The chosen level's entry of a table (a vector), or null when the table has
// none for it.
template <class Table>
auto chosenEntry(Table& table) -> decltype(&table[0]) {
    const auto index = chosenLevelIndex(table.size());
    return index ? &table[*index] : nullptr;
}

} // namespace sr
