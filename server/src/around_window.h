// Around-me answers: which neighbours of a player to show, from the queries a store answers.
#pragma once

#include "store.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sr_server {

struct AroundWindow {
    int64_t above; // rows ahead of the player to show
    int64_t below; // rows behind it
};

// count rows in all, the player near the middle; a short side gives its room to the other.
AroundWindow aroundWindow(int64_t count, int64_t availableAbove, int64_t availableBelow);

// Neighbour rows, nearest to the player first, at most limit of them.
using NeighbourQuery = std::function<std::vector<LeaderboardRow>(int64_t limit)>;

struct Neighbours {
    NeighbourQuery tiedAhead;  // same score, reached earlier
    NeighbourQuery ahead;      // higher scores
    NeighbourQuery tiedBehind; // same score, reached later
    NeighbourQuery behind;     // lower scores
};

// The rows in board order with their positions; me is the player's row at position rank.
std::vector<LeaderboardRow> aroundRows(int64_t rank, LeaderboardRow me, int64_t count, const Neighbours& q);

} // namespace sr_server
