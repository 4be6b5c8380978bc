#pragma once
// The boards the main menu's leaderboard shows, one a tab.
namespace sr {

enum class LeaderboardView {
    Top100 = 0,   // the best hundred of all time
    AroundMe = 1, // the player's neighbours on the all-time board, the player among them
    ThisWeek = 2, // the best hundred of this ISO week (UTC)
};

} // namespace sr
