#include "scenes/leaderboard_panel.h"

#include "menus/leaderboard_tabs.h"
#include "menus/main_menu_handler.h"
#include "platform/core/engine.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/scroll_view_widget.h"
#include "scenes/widgets.h"
#include "services/leaderboard_manager.h"

namespace sr {

namespace {

// One row: child 1 rank, 2 name, 3 score; the provider icons hidden until a row names one.
void buildRow(SceneObject& row) {
    auto& engine = row.engine();
    engine.createObject("RowBack", &row).add<ImageWidget>().sprite = "leaderboard_row";
    // Rows 1 to 4 keep it: a crown in the window. A string, not the literal,
    // which GCC 12's -Wrestrict misreads in an optimised build.
    engine.createObject("Rank", &row).add<TextWidget>().text = std::string(1, '*');
    engine.createObject("Name", &row).add<TextWidget>();
    engine.createObject("Score", &row).add<TextWidget>();
    for (const char* icon : {"GooglePlay", "GameCenter"}) {
        auto& badge = engine.createObject(icon, &row);
        badge.add<ImageWidget>().sprite = icon;
        badge.setActive(false);
    }
}

} // namespace

void buildLeaderboardPanel(Scene& scene, SceneObject& background, SceneObject& window, MainMenuHandler& menu) {
    auto& scroll = scene.create("LeaderboardScroll", &window);
    scroll.add<ScrollViewWidget>();
    auto& rows = scene.create("Parent", &scroll);
    // On an object always shown, so the panel registers before anyone opens it.
    auto& panel = scene.create("LeaderboardManager", background.parent()).add<LeaderboardManager>();
    panel.Parent = rows;
    panel.LeaderBoardPannel = window;
    panel.LeaderBoardBg = background;
    panel.Tab = std::make_shared<Template>(Template{"Tab", buildRow});
    panel.ReadyToShow.add(menu, "OnLeaderboardReadyToShow");
    addButton(scene, "CloseLeaderBoard", window, panel, "CloseLeaderBoard");
    auto& tabs = scene.create("LeaderboardTabs", &window).add<LeaderboardTabs>();
    tabs.Top100Tab = addButton(scene, "Top100", window, tabs, "ShowTop100");
    tabs.AroundMeTab = addButton(scene, "AroundMe", window, tabs, "ShowAroundMe");
    tabs.ThisWeekTab = addButton(scene, "ThisWeek", window, tabs, "ShowThisWeek");
    // The menu's button shows the background; the window opens at full scale, at the top of the list.
    menu.LeaderboardButton->onClick.add(panel, "OpenLeaderBoard");
    menu.LeaderboardButton->onClick.add(panel, "Showfromfirst");
}

} // namespace sr
