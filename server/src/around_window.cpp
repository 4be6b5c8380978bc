/*
 * Builds the rows around one player on a board, with that player's row always included. aroundRows
 * fetches candidates on both sides, aroundWindow decides how many of each to use, and the rows are
 * joined in board order.
 */
#include "around_window.h"

#include <algorithm>

namespace sr_server {

// Below gets the odd row, and each side takes over what the other lacks. With count 10, 1 row
// above and 20 below, below starts at 5, above becomes 1, and below grows to 8.
AroundWindow aroundWindow(int64_t count, int64_t availableAbove, int64_t availableBelow)
{
    const int64_t others = count - 1;
    int64_t below = std::min(others - others / 2, availableBelow);
    int64_t above = std::min(others - below, availableAbove);
    below = std::min(others - above, availableBelow);
    return {above, below};
}

namespace {

std::vector<LeaderboardRow> nearest(const NeighbourQuery& tied, const NeighbourQuery& strict, int64_t limit)
{
    std::vector<LeaderboardRow> rows = limit > 0 ? tied(limit) : std::vector<LeaderboardRow>{};
    if (static_cast<int64_t>(rows.size()) < limit) {
        auto more = strict(limit - static_cast<int64_t>(rows.size()));
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

} // namespace

std::vector<LeaderboardRow> aroundRows(int64_t rank, LeaderboardRow me, int64_t count, const Neighbours& q)
{
    // Fetch up to count - 1 each way: one side may have to fill the whole window.
    auto above = nearest(q.tiedAhead, q.ahead, std::min(count - 1, rank));
    auto below = nearest(q.tiedBehind, q.behind, count - 1);
    AroundWindow w = aroundWindow(count, static_cast<int64_t>(above.size()), static_cast<int64_t>(below.size()));
    std::vector<LeaderboardRow> rows;
    // Candidates come nearest first, so they are added in reverse. Positions count from 0: rank 3
    // with two above gives 1 and 2.
    for (int64_t i = w.above - 1; i >= 0; --i) {
        rows.push_back(above[i]);
        rows.back().position = rank - 1 - i;
    }
    me.position = rank;
    rows.push_back(std::move(me));
    for (int64_t i = 0; i < w.below; ++i) {
        rows.push_back(below[i]);
        rows.back().position = rank + 1 + i;
    }
    return rows;
}

} // namespace sr_server
