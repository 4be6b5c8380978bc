/*
 * Each tab press goes through show, which records the view, updates the buttons and then asks the
 * backend for rows. SelectedTab is the one value the buttons' states are derived from.
 */
#include "menus/leaderboard_tabs.h"

#include "services/backend/backend_seam.h"
#include "services/sound_calls.h"

namespace sr {

void LeaderboardTabs::show(LeaderboardView view) {
    playClick();
    SelectedTab = static_cast<int>(view);
    // Must follow the assignment above, since it reads SelectedTab.
    markSelected();
    // Offline, or before the first login, the panel keeps the rows it has.
    getLeaderboardViewFromBackend(view);
}

// Sets all three buttons each time, so the tab selected before becomes clickable again without
// being remembered.
void LeaderboardTabs::markSelected() {
    Top100Tab->clickable = SelectedTab != static_cast<int>(LeaderboardView::Top100);
    AroundMeTab->clickable = SelectedTab != static_cast<int>(LeaderboardView::AroundMe);
    ThisWeekTab->clickable = SelectedTab != static_cast<int>(LeaderboardView::ThisWeek);
}

void LeaderboardTabs::inspect(Inspector& in) {
    in.field("SelectedTab", SelectedTab);
    in.operation("ShowTop100", [this] { ShowTop100(); });
    in.operation("ShowAroundMe", [this] { ShowAroundMe(); });
    in.operation("ShowThisWeek", [this] { ShowThisWeek(); });
}

} // namespace sr
