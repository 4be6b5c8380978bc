/*
 * Checks the ten authored levels in three ways: the parser's refusal of bad files, the authored
 * numbers alone, and the levels built into a scene. AuthoredLevels loads the data, and tests on it
 * work in each level's own coordinates. BuiltLevels also builds the scene and casts rays through
 * it, so it adds the level's origin to each point before it meets a collider. There, eachLevel
 * switches a level on, runs the check and switches it off again. Most checks are rules of play, so
 * a change to the level data can fail them while the code stays the same.
 */
#include <algorithm>
#include <cmath>

#include "characters/zombie_ai.h"
#include "engine_fixture.h"
#include "level/timer.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast.h"
#include "scenes/level_content.h"
#include "scenes/level_content_data.h"
#include "scenes/levels_file.h"

namespace sr {
namespace {

constexpr float kEyeHeight = 1.6f; // the player's camera above its root
// Offsets from a character's place on the ground. A zombie counts as hidden only when the lines to
// both are blocked.
constexpr glm::vec3 kHead{0, 1.7f, 0};
constexpr glm::vec3 kBody{0, 0.9f, 0};

class AuthoredLevels : public test::EngineTest {
protected:
    // Loaded with the fixture, after the engine whose log it reports to.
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
        // Eleven points a path, both ends included. A level with two zombies has five paths and so
        // 55 points.
        for (const auto& [from, to] : paths)
            for (int i = 0; i <= 10; ++i) points.push_back(glm::mix(from, to, static_cast<float>(i) / 10));
        return points;
    }
};

TEST_F(AuthoredLevels, BadFilesAreRefusedWithAnErrorNamingTheProblem) {
    // Swaps the first place, in level 1.
    const auto swapped = [](std::string text, const std::string& from, const std::string& to) {
        // The text to swap must be there: otherwise find gives npos and replace throws, so a case
        // cannot quietly test an unchanged file.
        return text.replace(text.find(from), from.size(), to);
    };
    // Wraps one zombie in a whole file, so that a case spells out just the part it breaks. An
    // empty head leaves the bullet speed out.
    const auto file = [&](const std::string& zombie, const std::string& head = R"("bulletSpeed": 100,)") {
        return test::levelsFile(test::smallLevel(1, R"("zombies": [)" + zombie + "]"), head);
    };
    // Passes as it stands, as the end of the test shows, so a refusal below comes from the one
    // thing a case changes.
    const std::string good = R"({"position": [0,0,9], "maxHits": 2, "speed": 1})";
    const std::string zombieAt = "levels data levels.json: /levels/0/zombies/0/";
    // Each text is paired with the full log line it must cause, so rewording a message means
    // changing it here. The last two cases turn on flight time: 64.8 / 20 is 3.24 seconds, over
    // the limit of 3, while the usual speed of 100 needs about 0.65.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{\n not json", "levels data levels.json: parse error at line 2, column 3: syntax error while parsing object "
                       "key - invalid literal; last read: '{<U+000A> no'; expected string literal"},
        {file(good, ""), "levels data levels.json: /bulletSpeed is missing"},
        {file(good, R"("bulletSpeed": 1e999,)"), "levels data levels.json: number overflow parsing '1e999' at line 1, column 21"},
        {file(R"({"position": [0,0,9], "maxHits": 4, "speed": 1})"),
         zombieAt + "maxHits must be a whole number from 1 to 3, not 4"},
        {file(R"({"position": [0,0,9], "maxHits": 2.9, "speed": 1})"),
         zombieAt + "maxHits must be a whole number from 1 to 3, not 2.9"},
        {file(R"({"position": [0,9], "maxHits": 1, "speed": 1})"), zombieAt + "position must be three numbers"},
        // One huge coordinate once hung every level in the collider grid.
        {file(R"({"position": [1e10,0,9], "maxHits": 1, "speed": 1})"),
         zombieAt + "position/0 must be a number from -100000 to 100000, not 10000000000.0"},
        {file(R"({"position": [0,0,1e308], "maxHits": 1, "speed": 1})"),
         zombieAt + "position/2 must be a number from -100000 to 100000, not 1e+308"},
        {file(R"({"position": [0,0,9], "maxHits": 1, "speed": -1})"),
         zombieAt + "speed must be a number from 0 to 1000, not -1"},
        {swapped(file(good), "PlayerFlee", "Wanders"),
         "levels data levels.json: /levels/0/civilian/behaviour must be PlayerFlee or PlayerFlee2, not \"Wanders\""},
        {swapped(file(good), "\"level\": 1", "\"level\": 2"),
         "levels data levels.json: /levels/0/level must be 1: levels come in order"},
        {swapped(file(good), "\"level\": 1", "\"level\": 1e10"),
         "levels data levels.json: /levels/0/level must be a whole number from 1 to 10, not 10000000000.0"},
        {swapped(file(good), "\"Hold\"", "4"), "levels data levels.json: /levels/0/objective must be a text, not 4"},
        {swapped(file(good), "\"levelTime\": 9", "\"levelTime\": 1e10"),
         "levels data levels.json: /levels/0/levelTime must be a number from 0 to 86400, not 10000000000.0"},
        {swapped(file(good), "\"levelTime\": 9,", ""), "levels data levels.json: /levels/0/levelTime is missing"},
        // A short file once played an empty scene for the levels it lacked.
        {test::levelsFile(test::smallLevel(1), R"("bulletSpeed": 100,)", 3),
         "levels data levels.json: /levels must hold all 10 levels, not 3"},
        // A bullet that never arrives keeps the world at a tenth of its speed.
        {file(good, R"("bulletSpeed": 0,)"), "levels data levels.json: /bulletSpeed must bring the bullet from the "
                                             "perch to every zombie within 3 seconds, not 0 (/levels/0/zombies/0 is "
                                             "64.8 away)"},
        {file(good, R"("bulletSpeed": 20,)"), "levels data levels.json: /bulletSpeed must bring the bullet from the "
                                              "perch to every zombie within 3 seconds, not 20 (/levels/0/zombies/0 is "
                                              "64.8 away)"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        // Emptied for each case, so that a line left by an earlier one cannot pass for this one's.
        capture->clear();
        // One bad value refuses the whole file: no levels come back, not even the good ones.
        EXPECT_TRUE(parseLevelsData(text, engine->log()).levels.empty());
        EXPECT_TRUE(capture->hasLine(error)) << (capture->entries().empty() ? "" : capture->entries()[0].message);
    }
    capture->clear();
    const auto parsed = parseLevelsData(file(good), engine->log());
    ASSERT_EQ(parsed.levels.size(), 10u);
    EXPECT_EQ(parsed.levels[0].levelTime, 9.0f);
    EXPECT_EQ(parsed.levels[0].objective, "Hold");
    EXPECT_EQ(parsed.levels[0].zombies[0].maxHits, 2);
    // The zombie's text gives no threshold, so 15 is what it gets when the file leaves it out.
    EXPECT_EQ(parsed.levels[0].zombies[0].runThreshold, 15.0f);
    // A good file is accepted without a word in the log.
    EXPECT_TRUE(capture->entries().empty());
}

TEST_F(AuthoredLevels, EveryLevelHasAnObjectiveAndACountdown) {
    // Checked first, because a failed load gives no levels and the loop would then pass without
    // looking at anything.
    ASSERT_EQ(authored.levels.size(), 10u);
    for (const auto& l : authored.levels) {
        SCOPED_TRACE(l.name);
        EXPECT_FALSE(l.objective.empty());
        EXPECT_GT(l.levelTime, 0.0f);
    }
}

TEST_F(AuthoredLevels, DifficultyRisesFromAFewSlowZombiesToAHorde) {
    ASSERT_EQ(authored.levels.size(), 10u); // ten levels
    const auto& first = authored.levels.front();
    ASSERT_LE(first.zombies.size(), 2u);
    // Becomes the lowest speed in the first level, which is the floor for each zombie in the
    // levels after it.
    float slowest = first.zombies[0].speed;
    for (const auto& z : first.zombies) {
        EXPECT_EQ(z.maxHits, 1);
        slowest = std::min(slowest, z.speed);
    }
    std::size_t most = 0;
    for (const auto& l : authored.levels) {
        SCOPED_TRACE(l.name);
        EXPECT_GE(l.zombies.size(), most) << "no level has fewer zombies than the one before";
        // Holds the count of the level before, since counts may stay or grow but not fall: 2, 3, 3
        // passes and 3, 2 does not. After the loop it is the last level's count.
        most = l.zombies.size();
        for (const auto& z : l.zombies) {
            EXPECT_GE(z.maxHits, 1);
            EXPECT_LE(z.maxHits, 3);
            EXPECT_GE(z.speed, slowest);
        }
    }
    EXPECT_GE(most, 8u);
    EXPECT_EQ(authored.levels.back().civilian.kind, CivilianKind::Stands);
}

// The last kill's bullet must fly well past the 0.25 s after which slow motion
// begins, and its camera must stay watchable: 0.25 s at full speed, the rest
// at a tenth.
TEST_F(AuthoredLevels, EveryBulletFlightFromThePerchOutlastsTheSlowMotionDelayYetStaysWatchable) {
    // Checked before it divides the distances below.
    ASSERT_GT(authored.bulletSpeed, 0);
    for (const auto& l : authored.levels) {
        SCOPED_TRACE(l.name);
        for (const auto& p : pathPoints(l)) {
            // Both ends are in the level's own coordinates, so its origin would cancel out and is
            // left off.
            const float distance = glm::distance(eyeOf(l), p + kHead);
            const double flight = distance / authored.bulletSpeed;
            EXPECT_GE(flight, 0.3);
            // A flight of 0.65 s is watched for 0.25 + 0.4 * 10 = 4.25 s. The limit of 6 allows
            // flights up to 0.825 s, so slower bullets or more distant perches soon break it.
            EXPECT_LE(0.25 + (flight - 0.25) * 10, 6.0);
        }
    }
}

// The levels built and shown one at a time, to look along lines through them.
class BuiltLevels : public AuthoredLevels {
protected:
    void SetUp() override {
        engine->scenes().add("Levels", [](Scene& s) { buildLevelContent(s); });
        loadNow("Levels");
    }
    // Runs the check on each level in turn while that level is active. A failed ASSERT inside the
    // check leaves only the check, so the level is still switched off afterwards; a level that
    // cannot be found ends the whole walk.
    template <class Check>
    void eachLevel(Check check) {
        for (int n = 1; n <= 10; ++n) {
            // Objects are numbered from 1 and the data from 0, so "Level1" is built from entry 0.
            const auto& l = authored.levels[static_cast<std::size_t>(n - 1)];
            SCOPED_TRACE(l.name);
            auto* level = engine->findObject("Level" + std::to_string(n), true);
            ASSERT_NE(level, nullptr);
            level->setActive(true);
            check(l);
            level->setActive(false);
        }
    }
    // The authored scenery block standing between two points of the level, if any.
    std::string sceneryBetween(const LevelData& l, glm::vec3 from, glm::vec3 to) {
        // The arguments are in the level's own coordinates, while the colliders stand in the
        // world.
        from += l.origin;
        to += l.origin;
        // Takes in all hits along the line, because a zombie or prop may stand in front of the
        // block. Hits whose names are not in the level's scenery list are passed over, so the
        // names there must match those of the built objects.
        for (const auto& hit : raycastAll(*engine, {from, to - from}, glm::distance(from, to)))
            for (const auto& block : l.scenery)
                if (hit.collider->object().name() == block.name) return block.name;
        return "";
    }
};

// Zombies come out of cover: on every level some stand where the perch
// cannot see them, so the player must time shots.
TEST_F(BuiltLevels, SceneryHidesSomeZombiesFromThePerch) {
    eachLevel([&](const LevelData& l) {
        // Each zombie adds one when scenery blocks both its lines. One whose head shows over a low
        // wall is not hidden.
        int hidden = 0;
        for (const auto& z : l.zombies)
            hidden += !sceneryBetween(l, eyeOf(l), z.position + kHead).empty() &&
                      !sceneryBetween(l, eyeOf(l), z.position + kBody).empty();
        EXPECT_GE(hidden, 1);
    });
}

// The shelter is not camped: no zombie starts in view of the civilian's goal
// within its run distance, where it would sprint at her as she arrives.
TEST_F(BuiltLevels, NoZombieSpawnsInSightOfTheCivilianGoal) {
    eachLevel([&](const LevelData& l) {
        const glm::vec3 lookout = l.civilian.goal + glm::vec3(0, kEyeHeight, 0);
        for (const auto& z : l.zombies) {
            // Distance or cover is enough by itself. With a threshold of 15, a zombie 20 away may
            // stand in plain view, while one 10 away needs a block in front of its head.
            const bool far = glm::distance(l.civilian.goal, z.position) > z.runThreshold;
            EXPECT_TRUE(far || !sceneryBetween(l, lookout, z.position + kHead).empty())
                << "a zombie at " << z.position.x << "," << z.position.z << " is in sight of the goal";
        }
    });
}

// The agents walk straight: neither her way to the goal nor any zombie's
// short way onto it runs through a wall.
TEST_F(BuiltLevels, NobodyWalksThroughScenery) {
    // Low enough for the line to meet walls that a look from eye height would pass over.
    const glm::vec3 knee{0, 0.4f, 0};
    eachLevel([&](const LevelData& l) {
        const glm::vec3 from = l.civilian.position, to = l.civilian.goal;
        std::vector<std::pair<glm::vec3, glm::vec3>> ways{{from, to}};
        for (const auto& z : l.zombies) {
            const glm::vec3 route = to - from;
            // How far along her route the zombie's nearest point lies, as a share of its length.
            // For a route from 0,0 to 10,0, a zombie at 4,6 gives 0.4 and heads for 4,0. A
            // civilian who stays put has a route of no length, and the test for that avoids
            // dividing by zero.
            const float along = glm::dot(route, route) > 0 ? glm::dot(z.position - from, route) / glm::dot(route, route) : 0;
            // Clamped so that the way ends on her route: a zombie behind her start, with a
            // negative share, heads for the start itself.
            ways.push_back({z.position, from + route * std::clamp(along, 0.0f, 1.0f)});
        }
        for (const auto& [a, b] : ways)
            EXPECT_EQ(sceneryBetween(l, a + knee, b + knee), "") << "from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
    });
}

// The patrols and lifts matter to play: somewhere on its way each one stands
// in a line of fire from the perch to the civilian's route or a zombie.
TEST_F(BuiltLevels, PatrolsAndLiftsCrossLinesOfFire) {
    eachLevel([&](const LevelData& l) {
        // Her goal, eleven points along her route and each zombie's starting place. Blocking the
        // line to one of them is enough.
        std::vector<glm::vec3> targets{l.civilian.goal};
        for (int k = 0; k <= 10; ++k) targets.push_back(glm::mix(l.civilian.position, l.civilian.goal, k / 10.0f));
        for (const auto& z : l.zombies) targets.push_back(z.position);
        const glm::vec3 eye = l.origin + eyeOf(l);
        for (const auto& prop : l.props) {
            if (prop.kind != "patrol" && prop.kind != "lift") continue;
            auto* mover = engine->findObject(prop.name);
            ASSERT_NE(mover, nullptr) << prop.name;
            for (const auto& c : mover->components()) // held where the test puts it
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->setEnabled(false);
            std::vector<glm::vec3> places;
            // A lift is tried at twenty heights, from its base up to 9.5 in steps of a half.
            if (prop.kind == "lift")
                for (int h = 0; h <= 19; ++h) places.push_back(prop.position + glm::vec3(0, h * 0.5f, 0));
            // Each leg between patrol points is sampled at twenty places. The remainder leads from
            // the last point back to the first, which closes the round, and a leg stops short of
            // its end because the next one begins there.
            for (std::size_t i = 0; i < prop.points.size(); ++i)
                for (int k = 0; k < 20; ++k)
                    places.push_back(glm::mix(prop.points[i], prop.points[(i + 1) % prop.points.size()], k / 20.0f));
            bool blocks = false;
            for (const auto& at : places) {
                mover->setPosition(l.origin + at);
                engine->step(); // the physics world takes the new place
                for (const auto& t : targets) {
                    const glm::vec3 head = l.origin + t + kHead;
                    // The hit must be the mover itself, so one standing behind a wall does not
                    // count as blocking. The ray ends at the target's head, so nothing beyond the
                    // target counts either.
                    const auto hit = raycast(*engine, {eye, head - eye}, glm::distance(eye, head));
                    blocks = blocks || (hit && &hit->collider->object() == mover);
                }
            }
            EXPECT_TRUE(blocks) << prop.name << " never stands in a line of fire";
        }
    });
}

// Each level is seen from a perch of its own: height, distance and bearing.
TEST_F(AuthoredLevels, EveryLevelHasAPerchOfItsOwn) {
    // Compares each pair once: ten levels make 45 pairs.
    for (std::size_t a = 0; a < authored.levels.size(); ++a)
        for (std::size_t b = a + 1; b < authored.levels.size(); ++b) {
            const auto& p = authored.levels[a];
            const auto& q = authored.levels[b];
            // Seen from the civilian's start, so that distance and bearing do not depend on where
            // a level puts its own zero.
            const glm::vec3 fromP = p.perch - p.civilian.position, fromQ = q.perch - q.civilian.position;
            // Two perches are the same only if all three agree: height within 0.5, distance within
            // 2 and bearing within 0.2 radians, about 11 degrees. A clear difference in one of
            // them is enough.
            const bool same = std::fabs(p.perch.y - q.perch.y) < 0.5f && std::fabs(glm::length(fromP) - glm::length(fromQ)) < 2 &&
                              std::fabs(std::atan2(fromP.x, fromP.z) - std::atan2(fromQ.x, fromQ.z)) < 0.2f;
            EXPECT_FALSE(same) << p.name << " and " << q.name << " share a perch";
        }
}

TEST_F(AuthoredLevels, BuiltLevelsCarryAsleepZombiesWithTaggedHitCollidersAndOneCivilian) {
    // This fixture loads only the data, so the scene is built here.
    engine->scenes().add("Levels", [](Scene& s) { buildLevelContent(s); });
    loadNow("Levels");
    for (int n = 1; n <= 10; ++n) {
        const auto& l = authored.levels[static_cast<std::size_t>(n - 1)];
        auto& level = *engine->findObject("Level" + std::to_string(n), true);
        level.setActive(true);
        engine->step();
        // The search by tag covers the whole engine, so these counts hold only while no other
        // level is active; hence the switch off at the end of each round.
        const auto zombies = engine->findAllWithTag("ZombieEnemy");
        EXPECT_EQ(zombies.size(), l.zombies.size());
        // One head and one body collider for each zombie, told apart by tag. A missing or doubled
        // one shows up as a wrong count.
        EXPECT_EQ(engine->findAllWithTag("HeadShot").size(), l.zombies.size());
        EXPECT_EQ(engine->findAllWithTag("Zombie").size(), l.zombies.size());
        EXPECT_EQ(engine->findAllWithTag("CivilianMain").size(), 1u);
        for (auto* z : zombies) {
            auto* ai = z->get<ZombieAI>();
            ASSERT_NE(ai, nullptr);
            // Zombies are built with their AI disabled and stay so after a frame of the active
            // level.
            EXPECT_FALSE(ai->enabled());
            EXPECT_TRUE(ai->zombieGroanClip && ai->zombieDieClip);
        }
        // The spawn point stands in the world, so the perch needs the level's origin added.
        EXPECT_EQ(engine->findObject("SpawnPoint" + std::to_string(n))->position(), l.origin + l.perch);
        level.setActive(false);
    }
}

} // namespace
} // namespace sr
