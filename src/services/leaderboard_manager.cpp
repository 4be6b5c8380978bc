/*
 * Registers as the receiver of leaderboard rows and rebuilds the visible list whenever a batch
 * arrives. A batch first sets how ranks are counted, then the old rows are destroyed, the new ones
 * sorted by score and spawned from Tab, and ReadyToShow fires once they exist. The rank mode has
 * to be set before the list is filled, because it is read for each row. Opening and closing the
 * window leaves the rows alone.
 */
#include "services/leaderboard_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/statics.h"
#include "platform/ui/scroll_view_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/tween.h"
#include "services/backend/backend.h"

namespace sr {

Ref<LeaderboardManager> LeaderboardManager::Instance;

namespace {

// Clears the static reference on a new run, so a panel from the previous run does not keep the
// next one from registering.
const bool instanceResets = onNewRun([] { LeaderboardManager::Instance = {}; });

constexpr float kTopOfList = -2360.596f;
constexpr double kCloseSeconds = 0.35;

// Throws MissingReference naming the row and index when the child is absent, so a wrongly built
// Tab is easy to trace.
TextWidget& textOfChild(SceneObject& row, std::size_t index) {
    if (auto* child = row.child(index)) return child->require<TextWidget>();
    throw MissingReference("child " + std::to_string(index) + " of row \"" + row.name() + "\"");
}

} // namespace

void LeaderboardManager::onBeforeFirstFrame() {
    // While one panel holds Instance, another returns here and never replaces the registered
    // receiver.
    if (Instance) return;
    Instance = *this;
    engine().service<LeaderboardDelivery>().receiveWith(
        *this, [this](const std::string& stat, LeaderboardView view, const std::vector<PlayerData>& rows) {
            // Only the neighbours' board needs the server's positions; the other boards start at
            // first place, so the list index is enough.
            RankFromPosition = view == LeaderboardView::AroundMe;
            OnLeaderboardReadyEvent(stat, rows);
        });
    // A panel built after the rows arrived (a later visit to the menu) still gets them.
    if (auto* backend = BackendManager::Instance.tryGet(); backend && backend->lastLeaderboard()) {
        // The kept rows are always the all-time top hundred, so ranks count from the head of the
        // list.
        RankFromPosition = false;
        OnLeaderboardReadyEvent("TotalScore", *backend->lastLeaderboard());
    }
}

void LeaderboardManager::OnLeaderboardReadyEvent(const std::string&, const std::vector<PlayerData>& value) {
    engine().log().info("Leader Board Ready to Show Event Calling");
    PopulateLeaderboard(value);
    ReadyToShow.invoke();
}

void LeaderboardManager::OpenLeaderBoard() {
    // A window closed earlier was left at scale 0.
    LeaderBoardPannel->setLocalScale(glm::vec3(1.0f));
    LeaderBoardBg->setActive(true);
}

void LeaderboardManager::CloseLeaderBoard() {
    // The callback holds its own copy of the background reference and so does not reach through
    // this object.
    tweenScale(*LeaderBoardPannel, 0.0f, kCloseSeconds, Ease::InOutBack, TweenClock::Scaled,
               [bg = LeaderBoardBg] { bg->setActive(false); });
}

// Moves only the list's y; x and z keep their current values.
void LeaderboardManager::Showfromfirst() {
    auto position = Parent->localPosition();
    position.y = kTopOfList;
    Parent->setLocalPosition(position);
}

void LeaderboardManager::PopulateLeaderboard(const std::vector<PlayerData>& playersdata) {
    DestoryTabs();
    auto ordered = playersdata;
    // The sort works on a copy, and equal scores keep the order they arrived in: 50, 70, 50
    // becomes 70, first 50, second 50, ranked 1, 2, 3.
    std::stable_sort(ordered.begin(), ordered.end(), [](const PlayerData& a, const PlayerData& b) { return a.Score > b.Score; });
    if (SetLeaderboardPlayer == 100) {
        for (std::size_t i = 0; i < ordered.size(); ++i) SetPlayerData(rankOf(i, ordered[i]), ordered[i]);
    } else {
        ShowTop25Players(ordered);
    }
    // A Parent without a holder, or a holder without a scroll view, is accepted and simply not
    // scrolled.
    if (auto* holder = Parent->parent())
        if (auto* scroll = holder->get<ScrollViewWidget>()) scroll->setNormalizedPosition({0.0f, 0.0f});
}

void LeaderboardManager::ShowTop25Players(const std::vector<PlayerData>& playersdata) {
    Top25PlayerList(playersdata);
    for (std::size_t i = 0; i < playersdata.size(); ++i) {
        SetPlayerData(rankOf(i, playersdata[i]), playersdata[i]);
        engine().log().info("Setting Player Data");
    }
}

// Position counts from zero, so a neighbour at Position 41 shows rank 42; in the other mode the
// first row shows 1 whatever its Position.
int LeaderboardManager::rankOf(std::size_t index, const PlayerData& row) const {
    return RankFromPosition ? row.Position + 1 : static_cast<int>(index) + 1;
}

void LeaderboardManager::Top25PlayerList(const std::vector<PlayerData>& playersdata) {
    // The inner max turns a negative limit into zero before the unsigned cast, and the min keeps
    // the end iterator inside a shorter list.
    const auto count = std::min(playersdata.size(), static_cast<std::size_t>(std::max(SetLeaderboardPlayer + 1, 0)));
    pd.insert(pd.end(), playersdata.begin(), playersdata.begin() + static_cast<std::ptrdiff_t>(count));
}

void LeaderboardManager::SetPlayerData(int position, const PlayerData& player) {
    if (!Tab) throw MissingReference("Tab of LeaderboardManager");
    SceneObject& row = engine().spawn(*Tab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // Ranks 1 to 4 leave this child's text as Tab has it.
    if (position >= 5) textOfChild(row, 1).text = std::to_string(position);
    textOfChild(row, 2).text = player.DisplayName && !player.DisplayName->empty() ? *player.DisplayName : "NO NAME";
    textOfChild(row, 3).text = std::to_string(player.Score);
    // The provider's name doubles as the name of the row's icon child; a row without such a child
    // just shows no icon.
    if (player.origination == "GooglePlay" || player.origination == "GameCenter")
        if (auto* icon = row.findChild(player.origination)) icon->setActive(true);
    row.setParent(&Parent.get(), true);
    // Set after the new parent, so whatever local scale and rotation the move left is overwritten.
    row.setLocalScale(glm::vec3(1.0f));
    row.setLocalRotation(glm::quat(1, 0, 0, 0));
    _tabs.push_back(row);
}

void LeaderboardManager::DestoryTabs() {
    // A row already destroyed elsewhere resolves to null and is skipped; clearing the list makes a
    // second call harmless.
    for (auto& tab : _tabs)
        if (auto* row = tab.tryGet()) row->destroy();
    _tabs.clear();
}

void LeaderboardManager::inspect(Inspector& in) {
    in.field("SetLeaderboardPlayer", SetLeaderboardPlayer);
    in.field("RuntimePlatform", RuntimePlatform);
    in.field("LeaderBoardPannel", LeaderBoardPannel);
    in.field("LeaderBoardBg", LeaderBoardBg);
    in.field("RankFromPosition", RankFromPosition);
    in.view("_tabs", [this] { return std::to_string(_tabs.size()); }); // the rows shown
    in.operation("OpenLeaderBoard", [this] { OpenLeaderBoard(); });
    in.operation("CloseLeaderBoard", [this] { CloseLeaderBoard(); });
    in.operation("Showfromfirst", [this] { Showfromfirst(); });
    in.operation("DestoryTabs", [this] { DestoryTabs(); });
}

} // namespace sr
