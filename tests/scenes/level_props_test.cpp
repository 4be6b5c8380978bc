/*
 * Checks level props at three depths: the parser's refusal of bad prop entries, what the authored
 * levels file carries, and how props move in a running engine. LevelProps tests that need objects
 * build the level content in a scene of their own and switch a level on by hand. The PlayedProps
 * test starts a level through play() and lets game time pass.
 */
#include <set>

#include "engine_fixture.h"
#include "level/play_fixture.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/present/components.h"
#include "scenes/level_content.h"
#include "scenes/level_content_data.h"
#include "scenes/levels_file.h"

namespace sr {
namespace {

class LevelProps : public test::EngineTest {
protected:
    LevelContent content;
    void build() {
        // The builder writes its result into the fixture, so content is ready to read only after
        // loadNow has run it.
        engine->scenes().add("Levels", [this](Scene& s) { content = buildLevelContent(s); });
        loadNow("Levels");
    }
};

TEST_F(LevelProps, AnUnknownOrShortPropIsRefusedWithItsName) {
    // The upper bound of flashAt follows the number of points: two points allow 0 or 1, so 1e10 is
    // out of range.
    for (const auto& [prop, error] : std::vector<std::pair<std::string, std::string>>{
             {R"({"kind": "fountain", "name": "F"})",
              "/levels/0/props/0/kind (prop \"F\") is an unknown kind \"fountain\""},
             {R"({"kind": "patrol", "name": "Bus", "points": [[0,0,0]]})",
              "/levels/0/props/0/points (prop \"Bus\") needs at least two points"},
             {R"({"kind": "patrol", "name": "Bus", "points": [[0,0,0], [9,0,0]], "flashAt": 1e10})",
              "/levels/0/props/0/flashAt must be a whole number from 0 to 1, not 10000000000.0"}}) {
        capture->clear();
        const auto text = test::levelsFile(test::smallLevel(1, test::kOneZombie + R"(, "props": [)" + prop + "]"));
        // One bad prop in level 1 empties the whole list, although the other nine levels are
        // sound.
        EXPECT_TRUE(parseLevelsData(text, engine->log()).levels.empty());
        EXPECT_TRUE(capture->hasLine("levels data levels.json: " + error)) << prop;
    }
}

TEST_F(LevelProps, TheAuthoredLevelsCarryPatrolsLiftsAndLampsUnderTheirContent) {
    const auto data = loadLevelsData(engine->log());
    std::set<std::string> kinds;
    int levelsWithPatrols = 0;
    for (const auto& level : data.levels) {
        bool patrol = false;
        for (const auto& p : level.props) {
            kinds.insert(p.kind);
            patrol = patrol || p.kind == "patrol";
        }
        // The bool adds 0 or 1, so a level with several patrols still counts once.
        levelsWithPatrols += patrol;
    }
    EXPECT_GE(levelsWithPatrols, 2);
    for (const char* kind : {"patrol", "lift", "streetLight", "beacon", "drone", "climbEdge"}) EXPECT_TRUE(kinds.count(kind)) << kind;

    build();
    // The second argument lets the search find the truck while its level is inactive, as the last
    // check here expects it to be.
    auto* truck = engine->findObject("ScrapTruck", true);
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(&truck->root(), &content.levels[1]->root());
    EXPECT_FALSE(truck->activeInHierarchy()); // shown only while its level plays
}

TEST_F(LevelProps, APlayedLevelsPatrolDrivesAndFlashesItsHeadlights) {
    build();
    content.levels[1]->setActive(true);
    auto* truck = engine->findObject("ScrapTruck");
    ASSERT_NE(truck, nullptr);
    const auto* headlight = truck->findChild("Headlights")->get<Light>();
    const float rest = headlight->intensity;
    const glm::vec3 start = truck->position();
    bool flashed = false;
    // Allows 40 seconds at 60 frames a second but stops at the first brighter frame. The distance
    // below is thus measured at the flash, which must come more than 5 units from the start.
    for (int frame = 0; frame < 60 * 40 && !flashed; ++frame) {
        engine->step();
        flashed = headlight->intensity > rest;
    }
    EXPECT_TRUE(flashed);
    EXPECT_GT(glm::distance(truck->position(), start), 5.0f);
}

class PlayedProps : public test::PlayTest {};

// Level 7's straggler shuffles toward the player's perch from the start of the
// level, intro or not, and stands short of it; shots pass through it.
TEST_F(PlayedProps, TheStragglerWalksToThePerchAndStopsShort) {
    play(7);
    auto& straggler = at("Straggler");
    const auto& perch = ui().fpsMain.get();
    const auto ground = [](glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); };
    const float from = ground(straggler.position(), perch.position());
    gameSeconds(5);
    // At 0.4 units a second, five seconds bring the straggler 2 units nearer; height is left out
    // because the perch is above the ground.
    EXPECT_NEAR(ground(straggler.position(), perch.position()), from - 5 * 0.4f, 0.05f);
    EXPECT_EQ(straggler.get<Collider>(), nullptr);
    straggler.get<NavAgent>()->setSpeed(20); // hurry it there
    gameSeconds(10);
    EXPECT_NEAR(ground(straggler.position(), perch.position()), 3.0f, 0.05f);
}

} // namespace
} // namespace sr
