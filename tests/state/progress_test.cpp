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
        {R"({"LevelCompleted":12,"TotalScores":2147483648})", 11, 2147483647, "Live", true},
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

// A stored number out of range was once dropped, and the next save wrote the
// live value over it: a stored 12 (every level open) came back as 1.
TEST(StoredProgress, OutOfRangeNumbersAreReadAtTheNearestEndOfTheirRange) {
    struct Case {
        const char* stored;
        std::optional<int> level, score;
    } cases[] = {
        {R"({"LevelCompleted":12})", 11, {}},
        {R"({"LevelCompleted":-1})", 0, {}},
        {R"({"LevelCompleted":99999999999})", 11, {}},
        {R"({"LevelCompleted":18446744073709551615})", 11, {}},
        {R"({"TotalScores":2147483648})", {}, 2147483647},
        {R"({"TotalScores":-5})", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto read = readStoredGameData(c.stored);
        ASSERT_TRUE(read.record);
        EXPECT_EQ(read.record->LevelCompleted, c.level);
        EXPECT_EQ(read.record->TotalScores, c.score);
        ASSERT_EQ(read.problems.size(), 1u) << "said once";
        EXPECT_NE(read.problems[0].find("read as"), std::string::npos) << read.problems[0];
    }
    // Of another type, a member is left out, not guessed at.
    const auto read = readStoredGameData(R"({"LevelCompleted":"9","TotalScores":4.5})");
    EXPECT_FALSE(read.record->LevelCompleted);
    EXPECT_FALSE(read.record->TotalScores);
}

// A name the field took once was refused at restore when over 1024 bytes, and
// the record was rewritten without it.
TEST(StoredProgress, AnyStoredNameComesBack) {
    for (const std::string& name : {std::string(10000, 'n'), std::string("  "), std::string("A\u202eB")}) {
        GameData d;
        d.PlayerName = name;
        const auto read = readStoredGameData(gameDataText(d));
        ASSERT_TRUE(read.record);
        EXPECT_EQ(read.record->PlayerName, name);
        EXPECT_TRUE(read.problems.empty());
    }
}

TEST(StoredProgress, TheWrittenFormCarriesEveryFieldInOrder) {
    GameData d;
    d.LevelCompleted = 4;
    d.PlayerName = "Ann";
    EXPECT_EQ(gameDataText(d), R"({"LevelCompleted":4,"WeaponSelected":0,"TotalScores":0,"Coins":0,"Gems":0,)"
                               R"("PlayerName":"Ann","SetPlayerName":false,"RemoveAds":false})");
    EXPECT_TRUE(json::parse(gameDataText(d, WithName::No))["PlayerName"].is_null());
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
