/*
 * Checks that play data comes back with ten objective slots, both from the authored file and from
 * each broken text tried here, and that a broken text is also reported in the log.
 */
#include "engine_fixture.h"
#include "scenes/play_scene_parts.h"

namespace sr::test {
namespace {

class PlayDataFile : public EngineTest {};

TEST_F(PlayDataFile, AuthoredDataHasAnObjectiveAndATimeForEveryLevel) {
    const auto data = loadPlayData(engine->log());
    ASSERT_EQ(data.objectives.size(), 10u);
    // Slot n belongs to level n + 1.
    for (std::size_t n = 0; n < 10; ++n) {
        EXPECT_FALSE(data.objectives[n].empty()) << "level " << n + 1;
        EXPECT_GT(data.levelTimes[n], 0.0f) << "level " << n + 1;
    }
    EXPECT_FALSE(capture->hasLineContaining("play data"));
}

TEST_F(PlayDataFile, BadDataIsReportedAndKeepsWhatIsGood) {
    struct Case {
        const char* text;
        const char* complaint;
        const char* firstObjective;
    };
    // A short list still delivers what it holds: one good level gives "Hold" in the first slot
    // beside the complaint about the count. In "not json" the n could begin null, so parsing fails
    // at the o, column 2.
    const Case cases[] = {
        {"not json", "parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no'", ""},
        {R"({"levels": 3})", "/levels must be a list", ""},
        {R"({"levels": [{"objective": "Hold", "levelTime": 9}]})", "expected 10 levels, found 1", "Hold"},
        {R"({"levels": [{"objective": 4, "levelTime": 9}, {"objective": "B", "levelTime": 2}]})",
         "/levels/0/objective must be a text, not 4", ""},
        {R"({"levels": [{"objective": "A", "levelTime": 1e10}]})",
         "/levels/0/levelTime must be a number from 0 to 86400, not 10000000000.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        capture->clear();
        const auto data = parsePlayData(c.text, engine->log());
        EXPECT_EQ(data.objectives.size(), 10u);
        EXPECT_EQ(data.objectives[0], c.firstObjective);
        // Asks only that this line be among those logged; a case may draw other complaints too.
        EXPECT_TRUE(capture->hasLine(std::string("play data play.json: ") + c.complaint))
            << (capture->entries().empty() ? "" : capture->entries()[0].message);
    }
}

} // namespace
} // namespace sr::test
