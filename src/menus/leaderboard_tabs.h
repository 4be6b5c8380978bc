#pragma once
// The leaderboard panel's tabs: the best hundred of all time, the player's
// neighbours, and this week's best hundred. A tab asks the backend client for
// its board and the panel shows the rows when they come; the tab shown is the
// one that cannot be pressed. Every visit to the menu opens on the first tab.
#include "platform/core/behaviour.h"
#include "platform/ui/button_widget.h"
#include "services/backend/leaderboard_view.h"

namespace sr {

class LeaderboardTabs : public Behaviour {
    SR_CLASS(LeaderboardTabs)
public:
    Ref<ButtonWidget> Top100Tab;
    Ref<ButtonWidget> AroundMeTab;
    Ref<ButtonWidget> ThisWeekTab;
    int SelectedTab = 0; // the LeaderboardView shown

    void ShowTop100() { show(LeaderboardView::Top100); }
    void ShowAroundMe() { show(LeaderboardView::AroundMe); }
    void ShowThisWeek() { show(LeaderboardView::ThisWeek); }

    void onBeforeFirstFrame() override { markSelected(); }
    void inspect(Inspector& in) override;

private:
    void show(LeaderboardView view);
    void markSelected();
};

} // namespace sr
