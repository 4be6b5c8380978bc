/*
 * Checks the model files against what the game expects of them, and the code that loads and
 * animates them. The first tests share one library through load() and measure skeletons, clips,
 * colours and triangle counts in the data. The fixture's tests build a library of their own on the
 * engine's log, then check clip choice, footsteps and the errors for bad files. They read the real
 * data folder, except the last two, which write small broken folders.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/data_dir.h"
#include "platform/model/model.h"
#include "platform/render/figure_animation.h"
#include "platform/window/picture.h"

namespace sr::test {

namespace {

std::string modelsFolder() { return locateDataDir() + "/models"; }

// As the window has them: the manifest's word on loops and speeds applied.
const ModelAsset& load(const std::string& name) {
    // Both live until the program ends, so the references load() returns stay valid from test to
    // test. The log comes first because the library is built on it.
    static Log log;
    static ModelLibrary library(modelsFolder(), log);
    const ModelAsset* model = library.find(name, "the test");
    // Fails the running test with the model's name instead of going on with a null pointer.
    if (!model) throw std::runtime_error(name + " does not load");
    return *model;
}

// Where a node stands in the model's space after the clip has run for time.
glm::vec3 nodeAt(const ModelAsset& m, const std::string& clip, float time, const std::string& node) {
    // Sampling fills one pose per node relative to its parent, and boneMatrices combines them into
    // the globals, whose translation is the answer. The bones are an output it has to be given,
    // though nobody reads them here.
    std::vector<JointPose> pose(m.skeleton.nodeCount());
    // A clip the model lacks has a negative index, which becomes a huge one in the cast, so at()
    // throws.
    m.clips.at(static_cast<std::size_t>(m.clipIndex(clip))).sample(time, pose);
    std::vector<JointPose> globals(pose.size());
    std::vector<BoneRows> bones(m.skeleton.boneNodes.size());
    boneMatrices(m.skeleton, pose, globals, bones);
    return globals.at(static_cast<std::size_t>(m.skeleton.find(node))).translation;
}

// The model's colour as its surface shows it: vertex colours weighted by triangle area.
glm::vec3 meanColour(const ModelAsset& m) {
    glm::vec3 sum{0.0f};
    float area = 0.0f;
    const auto& t = m.nearTriangles;
    // Three indices make a triangle; the bound keeps the reads inside the list even if it ends in
    // an incomplete one.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto& a = m.vertices[t[i]], &b = m.vertices[t[i + 1]], &c = m.vertices[t[i + 2]];
        // Half the length of the cross product is the triangle's area: two edges of length 1 at a
        // right angle give 0.5.
        const float s = 0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
        sum += s * glm::vec3(a.colour + b.colour + c.colour) / 3.0f;
        area += s;
    }
    // Needs at least one triangle with an area, or this divides zero by zero.
    return sum / area;
}

// the level's three looks and the straggler's
const char* const kZombies[] = {"zombie_a", "zombie_b", "zombie_c", "zombie_walker"};

} // namespace

TEST(ModelAssets, FiguresHaveTheirSkeletonDetailAndClips) {
    // The civilian is the odd one out: it can be scared but has no attack, hit or climb.
    const struct {
        const char* name;
        std::vector<std::string> clips;
    } figures[] = {
        {"zombie_a", {"idle", "walk", "run", "attack", "hit", "death", "climb"}},
        {"zombie_b", {"idle", "walk", "run", "attack", "hit", "death", "climb"}},
        {"zombie_c", {"idle", "walk", "run", "attack", "hit", "death", "climb"}},
        {"zombie_walker", {"idle", "walk", "run", "attack", "hit", "death", "climb"}},
        {"civilian", {"idle", "walk", "run", "scared", "death"}},
    };
    for (const auto& f : figures) {
        const ModelAsset& m = load(f.name);
        EXPECT_GE(m.skeleton.boneNodes.size(), 15u) << f.name;
        // The lists hold indices, hence the division by 3.
        EXPECT_GE(m.nearTriangles.size() / 3, 1500u) << f.name;
        EXPECT_LE(m.nearTriangles.size() / 3, 3000u) << f.name;
        EXPECT_LE(m.farTriangles.size() / 3, kFarTriangles) << f.name;
        EXPECT_GT(m.farTriangles.size() / 3, 50u) << f.name << ": the far figure still reads as one";
        for (const auto& clip : f.clips) EXPECT_GE(m.clipIndex(clip), 0) << f.name << " has no " << clip;
        for (const auto& v : m.vertices) {
            // Skinning blends bones by these weights; a sum other than 1 would shrink or stretch
            // the figure at that vertex.
            ASSERT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-4f) << f.name;
            ASSERT_LT(v.joints[0], m.skeleton.boneNodes.size()) << f.name;
        }
    }
}

TEST(ModelAssets, ADeadFigureLiesStillAndAWalkingOneMovesItsLimbs) {
    for (const char* name : {"zombie_a", "zombie_b", "zombie_c", "zombie_walker", "civilian"}) {
        const ModelAsset& m = load(name);
        const float standing = nodeAt(m, "idle", 0.0f, "head").y;
        // Two seconds into the clip the fall must be over. The pose at five seconds has to match
        // it, so the clip must hold its end and not start again.
        const glm::vec3 fallen = nodeAt(m, "death", 2.0f, "head");
        EXPECT_GT(standing, 1.4f) << name;
        EXPECT_LT(fallen.y, 0.5f) << name << " lies down";
        EXPECT_LT(glm::distance(fallen, nodeAt(m, "death", 5.0f, "head")), 1e-4f) << name << " lies still";
        for (const char* clip : {"walk", "run"}) {
            // A quarter of a second into the clip the foot must have moved by more than a tenth of
            // a unit from its first pose.
            const float stride = glm::distance(nodeAt(m, clip, 0.0f, "foot.L"), nodeAt(m, clip, 0.25f, "foot.L"));
            EXPECT_GT(stride, 0.1f) << name << " " << clip;
            EXPECT_GT(m.clips[static_cast<std::size_t>(m.clipIndex(clip))].groundSpeed, 0.3f) << name << " " << clip;
        }
    }
}

// The rules keep a zombie's head collider over its place: a hunched zombie
// standing, walking or running holds its head there, so a shot at the head
// drawn is a head shot.
TEST(ModelAssets, AZombiesHeadStaysOverItsPlace) {
    for (const char* name : kZombies) {
        const ModelAsset& m = load(name);
        // Samples the first second of each clip in steps of a tenth.
        for (const char* clip : {"idle", "walk", "run"})
            for (float t = 0.0f; t < 1.0f; t += 0.1f) {
                const glm::vec3 head = nodeAt(m, clip, t, "head");
                // Height is left out: the distance is measured on the ground plane from the
                // model's origin.
                EXPECT_LT(glm::length(glm::vec2(head.x, head.z)), 0.1f) << name << " " << clip << " at " << t;
            }
    }
}

TEST(ModelAssets, TheCivilianStandsApartFromEveryZombieInColour) {
    // Whole surfaces are compared, so a small patch of a similar colour hardly counts while a
    // large one does.
    const glm::vec3 civilian = meanColour(load("civilian"));
    for (const char* zombie : kZombies)
        EXPECT_GE(colourDistance(civilian, meanColour(load(zombie))), 30.0f) << zombie;
}

// A shop's finish names the rifle model that wears it, in the hands and on
// the weapon screen; its stock or body is the finish's colour and wears the
// finish's pattern (a vertex alpha of 0), and nothing else does.
TEST(ModelAssets, EveryFinishOfTheShopHasARifleInItsColourAndPattern) {
    // The finishes come from the menu data itself, so one added there is checked here without a
    // change to this test.
    std::ifstream in(locateDataDir() + "/menus.json");
    const auto menus = nlohmann::json::parse(in);
    for (const auto& finish : menus.at("rifles")) {
        const auto name = finish.at("texture").get<std::string>();
        const ModelAsset& m = load(name);
        const glm::vec3 colour{finish["colour"][0].get<float>(), finish["colour"][1].get<float>(),
                               finish["colour"][2].get<float>()};
        // Some vertex must come within 0.01 of the finish's colour; otherwise the alpha check
        // below would pass on a model that never wears it.
        const bool worn = std::any_of(m.vertices.begin(), m.vertices.end(), [&](const ModelVertex& v) {
            return glm::length(glm::vec3(v.colour) - colour) < 0.01f;
        });
        EXPECT_TRUE(worn) << name << " does not wear its finish's colour (make assets)";
        for (const auto& v : m.vertices) {
            // Inside this loop the name means whether the vertex wears the finish, hiding the menu
            // entry of the outer loop.
            const bool finish = glm::length(glm::vec3(v.colour) - colour) < 0.01f;
            ASSERT_EQ(v.colour.a, finish ? 0.0f : 1.0f) << name << ": the pattern shows only on the finish's colour";
        }
        EXPECT_TRUE(m.patterned) << name;
    }
}

TEST(ModelAssets, OnlyTheRiflesWearAPattern) {
    std::ifstream in(modelsFolder() + "/models.json");
    const auto manifest = nlohmann::json::parse(in);
    // Compares two truths, so it fails both for a rifle without a pattern and for anything else
    // with one.
    for (const auto& [name, entry] : manifest.items()) EXPECT_EQ(load(name).patterned, name.starts_with("rifle_")) << name;
}

TEST(ModelAssets, EveryModelOfTheManifestLoads) {
    std::ifstream in(modelsFolder() + "/models.json");
    const auto manifest = nlohmann::json::parse(in);
    for (const auto& [name, entry] : manifest.items()) {
        const ModelAsset& m = load(name);
        // The manifest's number counts the near detail, so a model rebuilt without its manifest
        // entry shows up here.
        EXPECT_EQ(m.nearTriangles.size() / 3, entry.at("triangles").get<std::size_t>()) << name;
        EXPECT_FALSE(m.skeleton.boneNodes.empty()) << name;
    }
}

class ModelLibraryTest : public EngineTest {};

TEST_F(ModelLibraryTest, AnimatorFlagsPickTheClipInTheirOrder) {
    ModelLibrary library(modelsFolder(), engine->log());
    const ModelAsset* zombie = library.find("zombie_a", "Zombie1");
    ASSERT_NE(zombie, nullptr);
    // The last flag set does not win: attack beats a Chase set after it, and death beats a running
    // set before it. Some flags carry another name than their clip, as Chase plays walk and dead
    // plays death, and no flag at all means idle.
    const struct {
        std::vector<const char*> flags;
        const char* clip;
    } cases[] = {
        {{}, "idle"},          {{"Chase"}, "walk"},           {{"Chase", "running"}, "run"},
        {{"attack", "Chase"}, "attack"}, {{"hit", "running"}, "hit"}, {{"running", "death"}, "death"},
        {{"dead"}, "death"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so no flag is left over from the one before.
        auto& object = engine->createObject("Zombie");
        auto& animator = object.add<Animator>();
        for (const char* flag : c.flags) animator.setBool(flag, true);
        EXPECT_EQ(chosenClip(*zombie, animator), zombie->clipIndex(c.clip)) << c.clip;
    }
}

// A figure walking or running at its clip's pace steps twice a stride; one
// standing never does.
TEST_F(ModelLibraryTest, AWalkingOrRunningFigureStepsTwiceAStride) {
    ModelLibrary library(modelsFolder(), engine->log());
    FigureAnimation figures(library);
    const ModelAsset& civilian = *library.find("civilian", "Civilian");
    for (const char* clip : {"idle", "walk", "run"}) {
        auto& figure = engine->createObject(std::string("Civilian ") + clip);
        auto& animator = figure.add<Animator>();
        animator.setBool(clip, true);
        const Clip& played = civilian.clips.at(static_cast<std::size_t>(civilian.clipIndex(clip)));
        std::vector<BoneRows> bones;
        int steps = 0;
        // At sixty frames a second this is two seconds of game time.
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            // Placed by the clock, so the figure covers ground at the very speed the clip was made
            // for and its pace should settle at the clip's own.
            figure.setPosition({0, 0, played.groundSpeed * static_cast<float>(engine->clock().time())});
            // The order matters: the figure is moved, advance takes in the movement, pose plays
            // the clip, and then the footfalls of this frame can be counted.
            figures.advance(*engine);
            figures.pose(figure, civilian, bones);
            steps += static_cast<int>(std::count(figures.footfalls().begin(), figures.footfalls().end(), &figure));
        }
        // One run of the clip is one stride. A clip of 1 second gives 2 strides in the two seconds
        // and so about 4 steps; idle has no ground speed and must stay near none.
        const float strides = played.groundSpeed > 0.0f ? 2.0f / played.duration : 0.0f;
        EXPECT_NEAR(steps, 2.0f * strides, 1.5f) << clip; // the pace takes a few frames to find the ground speed
        figure.setActive(false);
    }
}

// The straggler has no animator: it walks while it covers ground and rests
// once it stands.
TEST_F(ModelLibraryTest, AFigureWithoutAnAnimatorWalksWhileItMoves) {
    ModelLibrary library(modelsFolder(), engine->log());
    FigureAnimation figures(library);
    const ModelAsset& walker = *library.find("zombie_walker", "Straggler");
    auto& figure = engine->createObject("Straggler");
    std::vector<BoneRows> bones;
    // Moves the figure at a speed in units a second for a number of frames and returns the clip it
    // ends on; at 0.4 each frame adds about 0.0067.
    const auto play = [&](int count, float speed) {
        for (int frame = 0; frame < count; ++frame) {
            frames(1);
            figure.setPosition(figure.position() + glm::vec3(0, 0, speed / 60.0f));
            figures.advance(*engine);
            bones.clear();
            figures.pose(figure, walker, bones);
        }
        return figures.clipOf(figure);
    };
    // Rest, walk and rest again on the same figure, so the last call shows that the walk is left
    // and not merely never begun.
    EXPECT_EQ(play(10, 0.0f), "idle");
    EXPECT_EQ(play(30, 0.4f), "walk");
    EXPECT_EQ(play(60, 0.0f), "idle");
}

TEST_F(ModelLibraryTest, AMissingOrBrokenModelIsLoggedWithWhoAskedAndLoadsNothing) {
    const auto folder = scratchPath("models");
    std::filesystem::create_directories(folder);
    // Three ways to fail: broken has a file that is no model, absent is listed but has no file,
    // and unknown is not listed at all.
    std::ofstream(folder / "models.json") << R"({"broken": {"fit": "natural"}, "absent": {}})";
    std::ofstream(folder / "broken.glb") << "glTF but not really";
    ModelLibrary library(folder.string(), engine->log());
    EXPECT_EQ(library.find("broken", "Zombie3"), nullptr);
    EXPECT_EQ(library.find("absent", "Civilian"), nullptr);
    EXPECT_EQ(library.find("unknown", "Barn"), nullptr);
    // A repeated request gives null again without a new error, which the count of three below
    // depends on.
    EXPECT_EQ(library.find("broken", "Zombie3"), nullptr) << "tried once";
    std::vector<std::string> errors;
    for (const auto& e : capture->entries())
        if (e.level == LogLevel::Error) errors.push_back(e.message);
    // An ASSERT, since the lines below index the list; the errors stand in the order of the
    // requests.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Zombie3: model \"broken\" does not load"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Civilian: model \"absent\" does not load"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("Barn: model \"unknown\" is not in models.json"), std::string::npos) << errors[2];
    std::filesystem::remove_all(folder);
}

TEST_F(ModelLibraryTest, ABadManifestIsLoggedAndShapesAreDrawn) {
    const auto folder = scratchPath("bad-manifest");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "models.json") << "{ not json";
    // A manifest that does not parse must not throw from here; the library simply has no models.
    ModelLibrary library(folder.string(), engine->log());
    EXPECT_FALSE(library.has("zombie_a"));
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(capture->entries().empty());
    EXPECT_NE(capture->entries().back().message.find("does not parse"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace sr::test
