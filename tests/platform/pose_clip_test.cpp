/*
 * Checks clip sampling, skinning matrices and crossfades against angles and positions that can be
 * worked out by hand. A two-node arm and a one-second swing feed the tests; poses go through
 * boneMatrices to give rows, and those rows then place a skin point two metres up. Baked rows take
 * the other path, straight from the clip, and need bake to have run first.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/pose/pose.h"

namespace sr::test {

namespace {

glm::quat turnAboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// Two nodes, an arm one metre long from the root, its bone's matrix bound at rest.
Skeleton arm() {
    Skeleton s;
    s.names = {"root", "arm"};
    s.parents = {-1, 0};
    s.rest = {{}, {{0, 1, 0}, {1, 0, 0, 0}}};
    s.boneNodes = {1};
    // Takes the arm's rest position back out: the skin point (0, 2, 0) becomes (0, 1, 0) in the
    // bone's space, and the rest pose adds the metre again.
    s.inverseBind = {{{0, -1, 0}, {1, 0, 0, 0}}};
    return s;
}

// A clip of one second whose root turns about x from 0 to 90 degrees.
Clip swing(bool loop) {
    Clip c;
    c.name = "swing";
    c.duration = 1.0f;
    c.loop = loop;
    // One more key than there are intervals, so that the first key falls at 0 s and the last at
    // exactly 1 s.
    c.frames = static_cast<int>(Clip::kRate) + 1;
    for (int f = 0; f < c.frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(c.frames - 1);
        // Keys lie frame by frame, root and then arm, so the root's keys have the even indices.
        c.keys.push_back({{0, 0, 0}, turnAboutX(90.0f * t)});
        c.keys.push_back({{0, 1, 0}, {1, 0, 0, 0}});
    }
    return c;
}

float rootAngle(const Clip& clip, float time) {
    std::vector<JointPose> pose(2);
    clip.sample(time, pose);
    return glm::degrees(glm::angle(pose[0].rotation));
}

glm::vec3 placed(const BoneRows& bone, glm::vec3 p) {
    const glm::vec4 h(p, 1.0f);
    return {glm::dot(bone.rows[0], h), glm::dot(bone.rows[1], h), glm::dot(bone.rows[2], h)};
}

} // namespace

TEST(PoseClip, LoopsWrapAndOthersHoldTheirLastKey) {
    // The root turns 90 degrees in 1 s. A loop at 1.25 s wraps to 0.25 s, which is 22.5 degrees,
    // and at -0.25 s to 0.75 s, which is 67.5; without a loop, times outside the clip hold 0 or 90
    // degrees.
    const struct {
        bool loop;
        float time, degrees;
    } cases[] = {
        {true, 0.5f, 45.0f}, {true, 1.25f, 22.5f}, {true, -0.25f, 67.5f},
        {false, 0.5f, 45.0f}, {false, 1.25f, 90.0f}, {false, 7.0f, 90.0f}, {false, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(rootAngle(swing(c.loop), c.time), c.degrees, 0.5f) << "loop " << c.loop << " at " << c.time << " s";
}

TEST(PoseClip, BoneMatricesCarryTheSkinWithItsNodes) {
    const Skeleton s = arm();
    std::vector<JointPose> pose = s.rest;
    std::vector<JointPose> globals(2);
    std::vector<BoneRows> bones(1);
    boneMatrices(s, pose, globals, bones);
    EXPECT_NEAR(glm::distance(placed(bones[0], {0, 2, 0}), glm::vec3(0, 2, 0)), 0.0f, 1e-5f) << "at rest nothing moves";

    pose[0].rotation = turnAboutX(90.0f); // y turns into z
    boneMatrices(s, pose, globals, bones);
    EXPECT_NEAR(glm::distance(placed(bones[0], {0, 2, 0}), glm::vec3(0, 0, 2)), 0.0f, 1e-5f);
}

TEST(PoseClip, BakedRowsPlaceTheSkinAsTheHierarchyDoes) {
    const Skeleton s = arm();
    Clip clip = swing(true);
    clip.bake(s);
    for (float time : {0.0f, 0.517f, 0.99f, 1.3f}) {
        std::vector<JointPose> pose(2);
        clip.sample(time, pose);
        std::vector<JointPose> globals(2);
        std::vector<BoneRows> viaNodes(1), baked(1);
        boneMatrices(s, pose, globals, viaNodes);
        clip.sampleRows(time, baked);
        EXPECT_LT(glm::distance(placed(viaNodes[0], {0, 2, 0}), placed(baked[0], {0, 2, 0})), 1e-3f) << time << " s";
    }
}

TEST(FigurePlayer, CrossfadesOverAFifthOfASecond) {
    const Skeleton s = arm();
    Clip still = swing(true);
    still.name = "still";
    // Stepping by two rewrites the root's keys alone and leaves the arm's offset as it was.
    for (std::size_t i = 0; i < still.keys.size(); i += 2) still.keys[i].rotation = {1, 0, 0, 0};
    Clip turned = still;
    turned.name = "turned";
    for (std::size_t i = 0; i < turned.keys.size(); i += 2) turned.keys[i].rotation = turnAboutX(80.0f);
    // Baking follows the key edits, so that the rows are made from the final keys.
    still.bake(s);
    turned.bake(s);
    const std::vector<Clip> clips{still, turned};

    FigurePlayer player;
    PoseScratch scratch(s.nodeCount());
    std::vector<BoneRows> bones(1);
    const auto tipZ = [&] {
        player.evaluate(s, clips, scratch, bones);
        return placed(bones[0], {0, 2, 0}).z;
    };
    player.play(0);
    player.advance(0.5f, 1.0f);
    EXPECT_NEAR(tipZ(), 0.0f, 1e-4f) << "the first clip starts without a fade";
    player.play(1);
    EXPECT_NEAR(tipZ(), 0.0f, 1e-4f) << "a change starts from the pose shown";
    player.advance(FigurePlayer::kFade / 2, 1.0f);
    const float halfway = tipZ();
    // The tip lies 2 m from the root, so a turn of 80 degrees about x puts it at z = 2 sin 80,
    // about 1.97.
    const float full = 2.0f * std::sin(glm::radians(80.0f));
    EXPECT_GT(halfway, 0.2f * full);
    EXPECT_LT(halfway, 0.8f * full);
    player.advance(FigurePlayer::kFade, 1.0f);
    EXPECT_NEAR(tipZ(), full, 1e-3f);
    player.play(1);
    EXPECT_NEAR(tipZ(), full, 1e-3f) << "asking for the clip that plays changes nothing";
}

} // namespace sr::test
