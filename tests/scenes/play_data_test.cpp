#include "engine_fixture.h"
#include "scenes/play_scene_parts.h"

namespace sr::test {
namespace {

class PlayDataFile : public EngineTest {};

TEST_F(PlayDataFile, AuthoredDataHasAnObjectiveAndATimeForEveryLevel) {
    const auto data = loadPlayData(engine->log());
    ASSERT_EQ(data.objectives.size(), 10u);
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
    const Case cases[] = {
        {"not json", "expected an object with a \"levels\" array", ""},
        {R"({"levels": 3})", "expected an object with a \"levels\" array", ""},
        {R"({"levels": [{"objective": "Hold", "levelTime": 9}]})", "expected 10 levels, found 1", "Hold"},
        {R"({"levels": [{"objective": 4, "levelTime": 9}, {"objective": "B", "levelTime": 2}]})",
         "level entry 1 needs a text \"objective\" and a number \"levelTime\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        capture->clear();
        const auto data = parsePlayData(c.text, engine->log());
        EXPECT_EQ(data.objectives.size(), 10u);
        EXPECT_EQ(data.objectives[0], c.firstObjective);
        EXPECT_TRUE(capture->hasLine(std::string("play data: ") + c.complaint));
    }
}

} // namespace
} // namespace sr::test
