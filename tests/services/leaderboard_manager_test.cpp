// The leaderboard panel: order, rank texts, names, icons, redelivery, the
// last rows for a panel built later, and open after close.
#include "backend/backend_fixture.h"
#include "platform/ui/scroll_view_widget.h"
#include "platform/ui/text_widget.h"
#include "services/leaderboard_manager.h"

namespace sr::test {
namespace {

// Stands in for the main menu's handler that the panel unlocks.
struct ReadyCounter : Behaviour {
    SR_CLASS(ReadyCounter)
    int* calls = nullptr;
    // Registers the operation under the name "Count", the same name the panel's ReadyToShow event
    // is given below. The two strings must match.
    void inspect(Inspector& in) override { in.operation("Count", [this] { ++*calls; }); }
};

// The main menu's panel: a scroll view holding the row container, a window and its background.
void buildPanel(Scene& scene, int* readyCalls) {
    // The nesting is background, window, scroll view, row container. The tests rely on the
    // container's direct parent being the scroll view when they read the scroll position.
    auto& bg = scene.create("LeaderBoardBg");
    auto& window = scene.create("LeaderBoardPannel", &bg);
    auto& scroll = scene.create("Scroll", &window);
    scroll.add<ScrollViewWidget>();
    auto& rows = scene.create("Content", &scroll);
    auto& panel = scene.create("Leaderboard").add<LeaderboardManager>();
    panel.Parent = rows;
    panel.LeaderBoardPannel = window;
    panel.LeaderBoardBg = bg;
    // Builds one row. The order of the parts matters because text() finds them by child index: 1
    // is the rank, 2 the name and 3 the score.
    panel.Tab = std::make_shared<Template>(Template{"Tab", [](SceneObject& row) {
        auto& engine = row.engine();
        for (const char* part : {"Back", "Rank", "Name", "Score"})
            engine.createObject(part, &row).add<TextWidget>().text = std::string(part) == "Rank" ? "crown" : "";
        // Both icons start hidden, so an active one in a test proves that the panel switched it
        // on.
        engine.createObject("GooglePlay", &row).setActive(false);
        engine.createObject("GameCenter", &row).setActive(false);
    }});
    if (readyCalls) {
        auto& counter = scene.create("Menu").add<ReadyCounter>();
        counter.calls = readyCalls;
        panel.ReadyToShow.add(counter, "Count");
    }
}

// The id is derived from the score, so row(40) has "id40" and two rows with equal scores share an
// id.
PlayerData row(int score, std::optional<std::string> name = "P", std::string origination = "") {
    return {std::move(name), "id" + std::to_string(score), 0, score, std::move(origination)};
}

class LeaderboardTest : public BackendTest {
protected:
    // The scene builder holds this counter's address, so it adds up over every menu scene loaded
    // during a test.
    int ready = 0;
    void SetUp() override {
        BackendTest::SetUp();
        engine->scenes().add("MainMenu", [this](Scene& s) { buildPanel(s, &ready); });
        loadNow("MainMenu");
        frames(1);
    }
    LeaderboardManager& panel() { return LeaderboardManager::Instance.get(); }
    // at() throws for a missing row, which fails the test instead of reading past the end.
    std::string text(std::size_t rowIndex, std::size_t child) {
        return panel()._tabs.at(rowIndex)->child(child)->get<TextWidget>()->text;
    }
};

TEST_F(LeaderboardTest, RowsShowHighestFirstWithRanksNamesAndIcons) {
    // The rows arrive unsorted. The two 90s differ in origin, so their icons reveal whether the
    // tie kept its order, and one has an empty name while the other has none, covering both ways
    // to reach NO NAME.
    panel().OnLeaderboardReadyEvent("TotalScore", {row(40, "Forty"), row(90, "", "GooglePlay"), row(90, std::nullopt, "GameCenter"),
                                                   row(10), row(5), row(1, "Six", "AndroidDevice")});
    EXPECT_TRUE(capture->hasLine("Leader Board Ready to Show Event Calling"));
    EXPECT_EQ(ready, 1);
    ASSERT_EQ(panel()._tabs.size(), 6u);
    const char* scores[] = {"90", "90", "40", "10", "5", "1"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(text(i, 3), scores[i]);
    EXPECT_EQ(panel()._tabs[0]->findChild("GooglePlay")->activeSelf(), true) << "the first of the two 90s stays first";
    EXPECT_EQ(panel()._tabs[1]->findChild("GameCenter")->activeSelf(), true);
    EXPECT_EQ(text(0, 2), "NO NAME");
    EXPECT_EQ(text(1, 2), "NO NAME");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(text(i, 1), "crown") << "rows 1 to 4 keep the template's rank";
    // Row index 4 is the first to get a number in place of the template's text, counted from 1.
    EXPECT_EQ(text(4, 1), "5");
    EXPECT_EQ(text(5, 1), "6");
    // An origin of "AndroidDevice" matches neither icon, so both stay hidden.
    EXPECT_FALSE(panel()._tabs[5]->findChild("GooglePlay")->activeSelf());
    EXPECT_FALSE(panel()._tabs[5]->findChild("GameCenter")->activeSelf());
    EXPECT_EQ(panel()._tabs[0]->parent(), &panel().Parent.get());
    EXPECT_EQ(panel().Parent->parent()->get<ScrollViewWidget>()->normalizedPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(LeaderboardTest, ASecondDeliveryReplacesEveryRow) {
    panel().OnLeaderboardReadyEvent("TotalScore", {row(1), row(2), row(3)});
    // A copy of the row handles, taken because the next delivery replaces the panel's own list.
    // Handles to destroyed rows test as false.
    const auto first = panel()._tabs;
    panel().OnLeaderboardReadyEvent("TotalScore", {row(7)});
    ASSERT_EQ(panel()._tabs.size(), 1u);
    EXPECT_EQ(text(0, 3), "7");
    for (const auto& old : first) EXPECT_FALSE(old) << "rows of the first delivery are gone";
    panel().OnLeaderboardReadyEvent("TotalScore", {});
    EXPECT_TRUE(panel()._tabs.empty());
    EXPECT_EQ(ready, 3) << "an empty list still unlocks the button";
}

// With the limit at 1, three rows leave two entries in pd, although all three are shown and
// logged. The later single row brings pd to three, since a new delivery does not clear it.
TEST_F(LeaderboardTest, ACappedPanelCollectsItsListAndStillShowsEveryRow) {
    panel().SetLeaderboardPlayer = 1;
    panel().OnLeaderboardReadyEvent("TotalScore", {row(1), row(2), row(3)});
    EXPECT_EQ(panel()._tabs.size(), 3u);
    EXPECT_EQ(panel().pd.size(), 2u);
    EXPECT_EQ(capture->count("Setting Player Data"), 3u);
    panel().OnLeaderboardReadyEvent("TotalScore", {row(1)});
    EXPECT_EQ(panel().pd.size(), 3u) << "pd only grows";
}

TEST_F(LeaderboardTest, OpeningAClosedPanelShowsItAtFullScale) {
    panel().CloseLeaderBoard();
    // Closing takes effect over several frames, so the hidden background and zero scale are
    // checked only after these have run.
    frames(30); // 0.35 s of game time
    EXPECT_FALSE(panel().LeaderBoardBg->activeSelf());
    EXPECT_FLOAT_EQ(panel().LeaderBoardPannel->localScale().x, 0.0f);
    // No frame runs between this call and the checks, so opening has to restore the background and
    // the full scale at once.
    panel().OpenLeaderBoard();
    EXPECT_TRUE(panel().LeaderBoardBg->activeSelf());
    EXPECT_FLOAT_EQ(panel().LeaderBoardPannel->localScale().x, 1.0f);
    panel().Showfromfirst();
    EXPECT_FLOAT_EQ(panel().Parent->localPosition().y, -2360.596f);
}

TEST_F(LeaderboardTest, APanelOfALaterVisitGetsTheLastRows) {
    server.leaderboard = R"({"entries":[{"position":0,"accountId":"1","displayName":"Ann","score":50,"origination":"custom"}],"total":1})";
    boot(); // the boot scene replaces the menu: the rows arrive with no panel there
    EXPECT_FALSE(LeaderboardManager::Instance);
    loadNow("MainMenu");
    frames(1);
    ASSERT_EQ(panel()._tabs.size(), 1u);
    EXPECT_EQ(text(0, 2), "Ann");
    // The server is not asked again here, so the row can only come from what was kept after the
    // first delivery.
    loadNow("MainMenu"); // and again: a new panel, no new delivery
    frames(1);
    ASSERT_EQ(panel()._tabs.size(), 1u);
    // One unlock for each of the two panels loaded after boot. The panel from SetUp was replaced
    // before any rows arrived and adds nothing.
    EXPECT_EQ(ready, 2);
}

} // namespace
} // namespace sr::test
