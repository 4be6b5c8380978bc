#include <algorithm>

#include "characters/zombie_ai.h"
#include "engine_fixture.h"
#include "level/timer.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast.h"
#include "scenes/level_content.h"
#include "scenes/level_content_data.h"

namespace sr {
namespace {

constexpr float kEyeHeight = 1.6f; // the player's camera above its root
constexpr glm::vec3 kHead{0, 1.7f, 0};
constexpr glm::vec3 kBody{0, 0.9f, 0};

class AuthoredLevels : public test::EngineTest {
protected:
    LevelsData authored = loadLevelsData(engine->log());

    static glm::vec3 eyeOf(const LevelData& l) { return l.perch + glm::vec3(0, kEyeHeight, 0); }
    // Points the zombies and the civilian pass through: the straight paths from
    // every zombie to the civilian's start and goal, and the civilian's own.
    static std::vector<glm::vec3> pathPoints(const LevelData& l) {
        std::vector<std::pair<glm::vec3, glm::vec3>> paths{{l.civilian.position, l.civilian.goal}};
        for (const auto& z : l.zombies) {
            paths.push_back({z.position, l.civilian.position});
            paths.push_back({z.position, l.civilian.goal});
        }
        std::vector<glm::vec3> points;
        for (const auto& [from, to] : paths)
            for (int i = 0; i <= 10; ++i) points.push_back(glm::mix(from, to, static_cast<float>(i) / 10));
        return points;
    }
};

TEST_F(AuthoredLevels, BadFilesAreRefusedWithAnErrorNamingTheProblem) {
    const std::string level = R"({"level": 1, "name": "A", "origin": [0,0,0], "perch": [0,10,-55], "scenery": [],
        "civilian": {"behaviour": "PlayerFlee", "position": [0,0,0], "goal": [1,0,0]}, "zombies": [ZOMBIE]})";
    const auto swapped = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const auto file = [&](const std::string& zombie, const std::string& head = R"("bulletSpeed": 100,)") {
        return "{" + head + R"( "groanClip": "g", "dieClip": "d", "levels": [)" + swapped(level, "ZOMBIE", zombie) + "]}";
    };
    const std::string good = R"({"position": [0,0,9], "maxHits": 2, "speed": 1})";
    const std::string zombieAt = "levels data levels.json: /levels/0/zombies/0/";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{\n not json", "levels data levels.json: parse error at line 2, column 3: syntax error while parsing object "
                       "key - invalid literal; last read: '{<U+000A> no'; expected string literal"},
        {file(good, ""), "levels data levels.json: /bulletSpeed is missing"},
        {file(good, R"("bulletSpeed": 1e999,)"), "levels data levels.json: number overflow parsing '1e999'"},
        {file(R"({"position": [0,0,9], "maxHits": 4, "speed": 1})"),
         zombieAt + "maxHits must be a whole number from 1 to 3, not 4"},
        {file(R"({"position": [0,0,9], "maxHits": 2.9, "speed": 1})"),
         zombieAt + "maxHits must be a whole number from 1 to 3, not 2.9"},
        {file(R"({"position": [0,9], "maxHits": 1, "speed": 1})"), zombieAt + "position must be three numbers"},
        // One huge coordinate once hung every level in the collider grid.
        {file(R"({"position": [1e10,0,9], "maxHits": 1, "speed": 1})"),
         zombieAt + "position/0 must be a number from -100000 to 100000, not 10000000000.0"},
        {file(R"({"position": [0,0,9], "maxHits": 1, "speed": -1})"),
         zombieAt + "speed must be a number from 0 to 1000, not -1"},
        {swapped(file(good), "PlayerFlee", "Wanders"),
         "levels data levels.json: /levels/0/civilian/behaviour must be PlayerFlee or PlayerFlee2, not \"Wanders\""},
        {swapped(file(good), "\"level\": 1", "\"level\": 2"),
         "levels data levels.json: /levels/0/level must be 1: levels come in order"},
        {swapped(file(good), "\"level\": 1", "\"level\": 1e10"),
         "levels data levels.json: /levels/0/level must be a whole number from 1 to 10, not 10000000000.0"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        capture->clear();
        EXPECT_TRUE(parseLevelsData(text, engine->log()).levels.empty());
        EXPECT_TRUE(capture->hasLine(error)) << (capture->entries().empty() ? "" : capture->entries()[0].message);
    }
    capture->clear();
    const auto parsed = parseLevelsData(file(good), engine->log());
    ASSERT_EQ(parsed.levels.size(), 1u);
    EXPECT_EQ(parsed.levels[0].zombies[0].maxHits, 2);
    EXPECT_EQ(parsed.levels[0].zombies[0].runThreshold, 15.0f);
    EXPECT_TRUE(capture->entries().empty());
}

TEST_F(AuthoredLevels, DifficultyRisesFromOneSlowZombieToAHorde) {
    ASSERT_EQ(authored.levels.size(), 10u); // ten levels
    const auto& first = authored.levels.front();
    ASSERT_EQ(first.zombies.size(), 1u);
    EXPECT_EQ(first.zombies[0].maxHits, 1);
    std::size_t most = 0;
    for (const auto& l : authored.levels) {
        SCOPED_TRACE(l.name);
        EXPECT_GE(l.zombies.size(), most) << "no level has fewer zombies than the one before";
        most = l.zombies.size();
        for (const auto& z : l.zombies) {
            EXPECT_GE(z.maxHits, 1);
            EXPECT_LE(z.maxHits, 3);
            EXPECT_GE(z.speed, first.zombies[0].speed);
        }
    }
    EXPECT_GE(most, 8u);
    EXPECT_EQ(authored.levels.back().civilian.kind, CivilianKind::Stands);
}

// The last kill's bullet must fly well past the 0.25 s after which slow motion
// begins, and its camera must stay watchable: 0.25 s at full speed, the rest
// at a tenth.
TEST_F(AuthoredLevels, EveryBulletFlightFromThePerchOutlastsTheSlowMotionDelayYetStaysWatchable) {
    ASSERT_GT(authored.bulletSpeed, 0);
    for (const auto& l : authored.levels) {
        SCOPED_TRACE(l.name);
        for (const auto& p : pathPoints(l)) {
            const float distance = glm::distance(eyeOf(l), p + kHead);
            EXPECT_GE(distance, 25);
            EXPECT_LE(distance, 90);
            const double flight = distance / authored.bulletSpeed;
            EXPECT_GE(flight, 0.4);
            EXPECT_LE(0.25 + (flight - 0.25) * 10, 6.0);
        }
    }
}

// Nothing solid stands between the perch and any place a zombie or the
// civilian passes, at head or body height.
TEST_F(AuthoredLevels, ThePerchSeesEveryPathClearOfScenery) {
    engine->scenes().add("Levels", [](Scene& s) { buildLevelContent(s); });
    loadNow("Levels");
    for (int n = 1; n <= 10; ++n) {
        const auto& l = authored.levels[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(l.name);
        auto* level = engine->findObject("Level" + std::to_string(n), true);
        ASSERT_NE(level, nullptr);
        level->setActive(true);
        const glm::vec3 eye = l.origin + eyeOf(l);
        for (const auto& p : pathPoints(l))
            for (const auto& height : {kHead, kBody}) {
                const glm::vec3 target = l.origin + p + height;
                for (const auto& hit : raycastAll(*engine, {eye, target - eye}, glm::distance(eye, target)))
                    EXPECT_NE(hit.collider->tag(), "Untagged") << "scenery \"" << hit.collider->object().name()
                                                                << "\" blocks the view of " << target.x << ","
                                                                << target.z;
            }
        level->setActive(false);
    }
}

TEST_F(AuthoredLevels, BuiltLevelsCarryAsleepZombiesWithTaggedHitCollidersAndOneCivilian) {
    engine->scenes().add("Levels", [](Scene& s) { buildLevelContent(s); });
    loadNow("Levels");
    for (int n = 1; n <= 10; ++n) {
        const auto& l = authored.levels[static_cast<std::size_t>(n - 1)];
        auto& level = *engine->findObject("Level" + std::to_string(n), true);
        level.setActive(true);
        engine->step();
        const auto zombies = engine->findAllWithTag("ZombieEnemy");
        EXPECT_EQ(zombies.size(), l.zombies.size());
        EXPECT_EQ(engine->findAllWithTag("HeadShot").size(), l.zombies.size());
        EXPECT_EQ(engine->findAllWithTag("Zombie").size(), l.zombies.size());
        EXPECT_EQ(engine->findAllWithTag("CivilianMain").size(), 1u);
        for (auto* z : zombies) {
            auto* ai = z->get<ZombieAI>();
            ASSERT_NE(ai, nullptr);
            EXPECT_FALSE(ai->enabled());
            EXPECT_TRUE(ai->zombieGroanClip && ai->zombieDieClip);
        }
        EXPECT_EQ(engine->findObject("SpawnPoint" + std::to_string(n))->position(), l.origin + l.perch);
        level.setActive(false);
    }
}

} // namespace
} // namespace sr
