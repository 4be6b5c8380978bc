// The progress record's stored form: the merge rules, the written form, and
// the local save and restore under "GameData".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "state/pref_keys.h"
#include "state/progress.h"

namespace sr::test {
namespace {

using nlohmann::json;

// The record's merge rules, one row per case.
TEST(StoredProgress, MergeTable) {
    struct Case {
        const char* stored;
        int level, score;
        const char* name;
        bool setName;
    } cases[] = {
        {R"({"LevelCompleted":5})", 5, 20, "Live", true},
        {R"({"LevelCompleted":2})", 3, 20, "Live", true},
        {R"({"TotalScores":99})", 3, 99, "Live", true},
        {R"({"PlayerName":null})", 3, 20, "Live", true},
        {R"({"PlayerName":""})", 3, 20, "", true},
        {R"({"PlayerName":"Ann"})", 3, 20, "Ann", true},
        {R"({"SetPlayerName":false})", 3, 20, "Live", true},
        {R"({"LevelCompleted":12,"TotalScores":2147483648})", 3, 20, "Live", true},
        {R"({"LevelCompleted":4.5,"PlayerName":7})", 3, 20, "Live", true},
    };
    for (const auto& c : cases) {
        GameData live;
        live.LevelCompleted = 3;
        live.TotalScores = 20;
        live.PlayerName = "Live";
        live.SetPlayerName = true;
        const auto read = readStoredGameData(c.stored);
        ASSERT_TRUE(read.record) << c.stored;
        mergeStoredGameData(live, *read.record, false);
        EXPECT_EQ(live.LevelCompleted, c.level) << c.stored;
        EXPECT_EQ(live.TotalScores, c.score) << c.stored;
        EXPECT_EQ(live.PlayerName, c.name) << c.stored;
        EXPECT_EQ(live.SetPlayerName, c.setName) << c.stored;
    }
    EXPECT_FALSE(readStoredGameData("[1]").record);
    EXPECT_FALSE(readStoredGameData("not json").record);

    GameData raised;
    mergeStoredGameData(raised, *readStoredGameData(R"({"SetPlayerName":true,"PlayerName":"Ann"})").record, true);
    EXPECT_TRUE(raised.SetPlayerName);
    EXPECT_EQ(raised.PlayerName, "") << "a rename on its way keeps the live name";
}

TEST(StoredProgress, TheWrittenFormCarriesEveryFieldInOrder) {
    GameData d;
    d.LevelCompleted = 4;
    d.PlayerName = "Ann";
    EXPECT_EQ(gameDataText(d), R"({"LevelCompleted":4,"WeaponSelected":0,"TotalScores":0,"Coins":0,"Gems":0,)"
                               R"("PlayerName":"Ann","SetPlayerName":false,"RemoveAds":false})");
    d.PlayerName.clear();
    EXPECT_TRUE(json::parse(gameDataText(d))["PlayerName"].is_null());
}

using ProgressSave = EngineTest;

// Saved without any network client: the text is the record's stored form.
TEST_F(ProgressSave, SavesLocallyAndRestoresWhatItSaved) {
    GameData d;
    d.LevelCompleted = 6;
    const auto text = saveProgress(engine->prefs(), d);
    EXPECT_EQ(engine->prefs().getString(prefkeys::GameData), text);
    EXPECT_EQ(restoreProgress(engine->prefs(), engine->log()), text);
    EXPECT_FALSE(engine->prefs().hasKey("GameData.corrupt-1"));
}

TEST_F(ProgressSave, NothingStoredRestoresNothing) { EXPECT_FALSE(restoreProgress(engine->prefs(), engine->log())); }

TEST_F(ProgressSave, UnreadableTextIsKeptAsideBeforeAnySaveCanOverwriteIt) {
    engine->prefs().setString("GameData.corrupt-1", "older");
    engine->prefs().setString(prefkeys::GameData, "[1]");
    EXPECT_EQ(restoreProgress(engine->prefs(), engine->log()), "[1]");
    EXPECT_EQ(engine->prefs().getString("GameData.corrupt-2"), "[1]");
    EXPECT_TRUE(capture->hasLine(
        "Stored GameData is not a progress record (not a JSON object); kept as the preference GameData.corrupt-2"));
}

} // namespace
} // namespace sr::test
