/*
 * Checks the decoration laid over a level: it must leave the lines of sight from the perch open,
 * suit the level's setting, come out the same each time, and name models the manifest has. The
 * tests work on the result of dressLevel alone, without building a scene. Sight is therefore
 * tested by geometry: each piece is a unit box placed by a matrix, and points along a line are
 * carried into that box. The last test covers how sceneryModel picks the look of a scenery block.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "scenes/challenge_level.h"
#include "scenes/level_content_data.h"
#include "scenes/level_dressing.h"
#include "scenes/scenery_looks.h"

namespace sr {
namespace {

constexpr float kEyeHeight = 1.6f;
constexpr float kStep = 0.25f; // along a line of sight

class LevelDressing : public test::EngineTest {
protected:
    LevelsData authored = loadLevelsData(engine->log());

    // Where the characters go: each zombie's straight way to the civilian's
    // start and goal, hers between them, a straggler's to the perch.
    static std::vector<glm::vec3> pathPoints(const LevelData& l) {
        std::vector<std::pair<glm::vec3, glm::vec3>> paths{{l.civilian.position, l.civilian.goal}};
        for (const auto& z : l.zombies) {
            paths.push_back({z.position, l.civilian.position});
            paths.push_back({z.position, l.civilian.goal});
        }
        // A walker heads for the foot of the perch: taking away the perch's own height leaves a
        // point at height zero.
        for (const auto& p : l.props)
            if (p.kind == "walker") paths.push_back({p.position, l.perch - glm::vec3(0, l.perch.y, 0)});
        std::vector<glm::vec3> points;
        for (const auto& [from, to] : paths)
            for (int i = 0; i <= 10; ++i) points.push_back(glm::mix(from, to, static_cast<float>(i) / 10));
        return points;
    }
};

// The box a piece fills before it is placed: centred in x and z, but standing on y = 0 rather than
// centred on it.
bool insideUnitBox(const glm::vec3& p) {
    return p.x >= -0.5f && p.x <= 0.5f && p.y >= 0.0f && p.y <= 1.0f && p.z >= -0.5f && p.z <= 0.5f;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The share of the segment at which p is nearest, held to its ends. For a segment from 0,0 to
    // 10,0, the point 4,3 gives 0.4 and a distance of 3, while 13,4 is held at 1 and gives 5. The
    // small lower bound keeps a segment of no length from dividing by zero.
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// The ten levels and some weeks' generated challenges.
TEST_F(LevelDressing, NothingStandingCutsALineOfSightFromThePerch) {
    ASSERT_EQ(authored.levels.size(), 10u);
    // A copy, because five weeks with two candidates each add ten more levels to the authored ten.
    std::vector<LevelData> levels = authored.levels;
    for (const char* week : {"2027-W01", "2027-W07", "2027-W19", "2027-W33", "2027-W52"})
        for (int candidate = 0; candidate < 2; ++candidate) levels.push_back(generateChallengeLevel(week, candidate));
    for (const auto& level : levels) {
        const glm::vec3 eye = level.perch + glm::vec3(0, kEyeHeight, 0);
        const auto targets = pathPoints(level);
        for (const auto& set : dressLevel(level).sets)
            for (const auto& piece : set.pieces) {
                // The first three columns of the matrix are the box's edges after turning and
                // scaling, so their lengths are its size.
                const glm::vec3 size{glm::length(glm::vec3(piece.place[0])), glm::length(glm::vec3(piece.place[1])),
                                     glm::length(glm::vec3(piece.place[2]))};
                const glm::vec2 at{piece.place[3].x, piece.place[3].z};
                // Half the diagonal of the footprint: a piece 3 by 4 reaches 2.5 from its centre,
                // however it is turned.
                const float reach = 0.5f * glm::length(glm::vec2(size.x, size.z));
                const glm::mat4 into = glm::inverse(piece.place);
                for (const auto& target : targets)
                    for (const float height : {0.2f, 1.7f}) {
                        const glm::vec3 to = target + glm::vec3(0, height, 0);
                        // Seen from above, a line that passes farther off than that cannot touch
                        // the piece, which spares most of the sampling below.
                        if (distanceToSegment(at, {eye.x, eye.z}, {to.x, to.z}) > reach) continue;
                        // Rounded up past the whole number, so samples are never more than a
                        // quarter apart and there is at least one step to divide by. A line of 10
                        // takes 41 steps.
                        const int steps = static_cast<int>(glm::distance(eye, to) / kStep) + 1;
                        for (int i = 0; i <= steps; ++i) {
                            const glm::vec3 p = glm::mix(eye, to, static_cast<float>(i) / static_cast<float>(steps));
                            // Carried into the piece's own space, where one test of the unit box
                            // serves any turn and scale.
                            ASSERT_FALSE(insideUnitBox(glm::vec3(into * glm::vec4(p, 1.0f))))
                                << level.name << ": a " << set.model << " at " << at.x << "," << at.y
                                << " stands between the perch and " << to.x << "," << to.y << "," << to.z;
                        }
                    }
            }
    }
}

TEST_F(LevelDressing, EachSettingHasItsOwnThingsAndTheSameEveryTime) {
    // and a way: a road, a path or a patrol's track
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Farmhouse", "haybale"}, {"Scrapyard", "scrap"},  {"FieldTent", "tent"},  {"WaterTower", "tree"},
        {"GasStation", "lamp"},   {"Bridge", "pine"},      {"Cornfield", "corn"},  {"Camp", "tent"},
        {"VillageSquare", "building"}, {"Checkpoint", "barrier_x"}};
    for (const auto& [name, model] : cases) {
        const auto level = std::find_if(authored.levels.begin(), authored.levels.end(),
                                        [&](const LevelData& l) { return l.name == name; });
        // Stops here if no level has the name, since the iterator is read next.
        ASSERT_NE(level, authored.levels.end()) << name;
        const auto laid = dressLevel(*level);
        const auto& sets = laid.sets;
        EXPECT_FALSE(laid.patches.empty()) << name << " has no way";
        EXPECT_TRUE(std::any_of(sets.begin(), sets.end(),
                                [&](const DressingSet& s) { return s.model == model && !s.pieces.empty(); }))
            << name << " has no " << model;
        // Laid out a second time from the same level. Sizes are asserted before the pieces are
        // compared by index, and the matrices must match exactly, so no chance may enter the
        // layout that the level does not fix.
        const auto again = dressLevel(*level).sets;
        ASSERT_EQ(again.size(), sets.size()) << name;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            ASSERT_EQ(again[i].pieces.size(), sets[i].pieces.size()) << name;
            for (std::size_t k = 0; k < sets[i].pieces.size(); ++k)
                EXPECT_EQ(again[i].pieces[k].place, sets[i].pieces[k].place) << name;
        }
    }
}

TEST_F(LevelDressing, EveryModelTheLevelsNameIsInTheManifest) {
    std::ifstream in(engine->dataDir() + "/models/models.json");
    // A manifest that cannot be opened makes the parse throw, which fails the test instead of
    // skipping it.
    const auto manifest = nlohmann::json::parse(in);
    for (const auto& level : authored.levels) {
        for (const auto& set : dressLevel(level).sets) EXPECT_TRUE(manifest.contains(set.model)) << level.name << ": " << set.model;
        for (const auto& block : level.scenery)
            EXPECT_TRUE(manifest.contains(sceneryModel(block))) << level.name << ": " << block.name;
    }
}

TEST(SceneryLooks, LongThingsLieAlongTheirLengthAndNamesPickTheirLook) {
    // The second braces hold the size as x, y, z. The van is 6 long in x and gets the model ending
    // in _x, while the armoured car is 6 long in z and gets the plain one. The fence, the water
    // tower and the pump roof get a look of their own that their kind alone would not give.
    const std::vector<std::pair<SceneryBlock, std::string>> cases{
        {{"Van", "car", {}, {6, 2.4f, 2.2f}, 0}, "truck_x"},
        {{"ArmouredCar", "car", {}, {2.6f, 2.4f, 6}, 0}, "truck"},
        {{"Jeep", "car", {}, {2, 1.8f, 4.5f}, 0}, "car"},
        {{"FieldWall", "wall", {}, {40, 1.5f, 0.5f}, 0}, "wall_x"},
        {{"FenceWall", "wall", {}, {0.4f, 1.2f, 34}, 0}, "boardfence"},
        {{"WaterTower", "building", {}, {5, 14, 5}, 0}, "watertower"},
        {{"PumpRoof", "building", {}, {4, 0.6f, 8}, 0}, "canopy"},
        {{"Perch", "perch", {}, {4, 8, 4}, 0}, "perch"},
    };
    for (const auto& [block, model] : cases) EXPECT_EQ(sceneryModel(block), model) << block.name;
}

} // namespace
} // namespace sr
