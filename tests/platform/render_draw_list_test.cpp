/*
 * Checks what reaches the renderer, from scene objects to batches, and the generated shapes and
 * textures it draws with. The fixture fills a scene with meshes and cameras, and collectDrawList
 * turns it into batches for a view that looks along positive z. Positions and sizes are then read
 * from the columns of each instance's matrix, where column 3 holds the place and the lengths of
 * columns 0 to 2 the scale. Stains also depend on the clock, so their test runs frames between
 * lists.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/render/draw_list.h"
#include "platform/render/shapes.h"
#include "platform/render/textures.h"

namespace sr::test {

class DrawListTest : public EngineTest {
protected:
    // The returned reference lets a test go on to change the mesh, scale or active state before
    // the list is collected.
    SceneObject& shape(const std::string& name, Primitive primitive, glm::vec3 at, const std::string& texture = {}) {
        auto& o = engine->createObject(name);
        o.setPosition(at);
        auto& mesh = o.add<Mesh>();
        mesh.shape = primitive;
        mesh.texture = texture;
        return o;
    }
    SceneObject& camera(const std::string& name, glm::vec3 at) {
        auto& o = engine->createObject(name);
        o.setPosition(at);
        o.add<Camera>();
        return o;
    }
};

TEST_F(DrawListTest, OneBatchPerShapeDetailAndTextureNearestFirstAndCulled) {
    shape("FarBox", Primitive::Box, {0, 0, 30});
    shape("NearBox", Primitive::Box, {0, 0, 5});
    shape("Behind", Primitive::Box, {0, 0, -20});
    shape("Wall", Primitive::Box, {1, 0, 10}, "wall");
    shape("NearZombie", Primitive::Capsule, {0, 0, 8});
    shape("FarZombie", Primitive::Capsule, {0, 0, 200});
    // Hidden and Off stand at z = 3, well in view, so only the mesh flag and the object's state
    // can keep them out.
    auto& hidden = shape("Hidden", Primitive::Sphere, {0, 0, 3});
    hidden.get<Mesh>()->visible = false;
    shape("Off", Primitive::Sphere, {0, 0, 3}).setActive(false);

    const DrawList list = collectDrawList(*engine, defaultView(16.0f / 9.0f));
    // Counts only the box behind the view; the hidden mesh and the inactive object are left out
    // without counting as culled.
    EXPECT_EQ(list.culled, 1);
    // The nearest instance sets the order of the batches: boxes at 5, a capsule at 8, the textured
    // wall at 10 and the capsule at 200. The capsules split because their distance gives them
    // different detail, the wall because of its texture.
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.batches[0].shape, Primitive::Box);
    ASSERT_EQ(list.batches[0].instances.size(), 2u);
    EXPECT_LT(list.batches[0].instances[0].model[3].z, list.batches[0].instances[1].model[3].z);
    EXPECT_EQ(list.batches[1].shape, Primitive::Capsule);
    EXPECT_EQ(list.batches[1].detail, Detail::High);
    EXPECT_EQ(list.batches[2].texture, "wall");
    EXPECT_EQ(list.batches[3].detail, Detail::Low);
}

TEST_F(DrawListTest, ShapeStandsOnItsOffsetAndScales) {
    auto& figure = shape("Figure", Primitive::Capsule, {0, 0, 10});
    figure.get<Mesh>()->size = {0.6f, 1.8f, 0.6f};
    figure.get<Mesh>()->offset = {0, 0.9f, 0};
    figure.setLocalScale(glm::vec3(2.0f));
    const auto list = collectDrawList(*engine, defaultView(1.0f));
    ASSERT_EQ(list.instanceCount(), 1u);
    const glm::mat4& m = list.batches[0].instances[0].model;
    // The object's scale applies to the offset as well as the size: 0.9 x 2 gives a centre at 1.8,
    // and 1.8 x 2 a height of 3.6.
    EXPECT_NEAR(m[3].y, 1.8f, 1e-5);
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 3.6f, 1e-5);
}

TEST_F(DrawListTest, ShownCameraIsTheLastEnabledOneOnAShownObject) {
    EXPECT_EQ(shownCamera(*engine), nullptr);
    auto& player = camera("Player", {0, 2, 0});
    auto& cut = camera("Cut", {5, 5, 5});
    EXPECT_EQ(&shownCamera(*engine)->object(), &cut);
    // Turning the later camera's object off hands the view back to the earlier one.
    cut.setActive(false);
    EXPECT_EQ(&shownCamera(*engine)->object(), &player);
    auto& bullet = camera("Bullet", {1, 1, 1});
    // Here the component is disabled while its object stays active, the other way for a camera to
    // drop out.
    bullet.get<Camera>()->enabled = false;
    EXPECT_EQ(&shownCamera(*engine)->object(), &player);
}

TEST_F(DrawListTest, ProjectionPutsWhatIsAheadInTheMiddleAndRejectsWhatIsBehind) {
    auto& eye = camera("Eye", {0, 0, 0});
    // The aspect of 2 matches the 200 by 100 screen below, whose middle is (100, 50). Screen y
    // grows downwards, so a point higher up has a smaller y.
    const View view = viewFrom(*eye.get<Camera>(), 2.0f);
    glm::vec2 at;
    ASSERT_TRUE(view.project({0, 0, 10}, {200, 100}, at));
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 50, 1e-3);
    ASSERT_TRUE(view.project({1, 1, 10}, {200, 100}, at));
    EXPECT_GT(at.x, 100); // right is right
    EXPECT_LT(at.y, 50);  // up is up
    EXPECT_FALSE(view.project({0, 0, -10}, {200, 100}, at));
}

// Blood left under a strike: spread in a moment, dried away at the end, and
// only the strikes the record still keeps leave one.
TEST_F(DrawListTest, StrikesThatBledStainTheGroundUnderThemUntilTheyDry) {
    auto& record = engine->createObject("StrikeMarks").add<StrikeMarks>();
    const auto strike = [&](glm::vec3 at, bool bled) {
        // The 2.0 is the height of the ground under the strike, which itself lies at y = 3; the
        // stain is expected at the former.
        record.add({at, 2.0f, Strike::Mark::Body, bled, engine->clock().time(), engine->clock().unscaledTime(),
                    engine->clock().frameCount()});
    };
    // Stains are drawn as cylinders and nothing else in this scene is one, so the shape is enough
    // to pick them out.
    const auto stains = [&] {
        std::vector<MeshInstance> out;
        for (const auto& b : collectDrawList(*engine, defaultView(1.0f)).batches)
            if (b.shape == Primitive::Cylinder) out.insert(out.end(), b.instances.begin(), b.instances.end());
        return out;
    };
    strike({0.5f, 3.0f, 10.0f}, true);
    strike({-0.5f, 3.0f, 10.0f}, false); // no blood flew there
    frames(30);
    auto seen = stains();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].model[3].x, 0.5f, 1e-5);
    EXPECT_NEAR(seen[0].model[3].y, 2.0f, 0.02f) << "on the ground under the strike";
    // The length of the first column is the stain's width, which is compared again once it has
    // begun to dry.
    const float spread = glm::length(glm::vec3(seen[0].model[0]));
    EXPECT_GT(spread, 0.3f);

    frames(600); // 10.5 s on: drying
    seen = stains();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(glm::length(glm::vec3(seen[0].model[0])), spread * 0.75f);
    // 90 more frames bring the age to 720 frames, or 12 s at 60 frames a second, by which time the
    // stain is gone.
    frames(90);
    EXPECT_TRUE(stains().empty());

    // Adds three strikes more than the record keeps, so the count below shows the limit and not
    // the number added.
    for (std::size_t n = 0; n < StrikeMarks::kKept + 3; ++n) strike({0.1f * static_cast<float>(n), 3.0f, 10.0f}, true);
    frames(30);
    EXPECT_EQ(stains().size(), StrikeMarks::kKept);
}

TEST(Shapes, EveryPrimitiveIsClosedTrianglesInsideTheUnitCube) {
    for (auto p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Plane, Primitive::Cylinder})
        for (auto d : {Detail::High, Detail::Low}) {
            const auto g = makeShape(p, d);
            ASSERT_FALSE(g.indices.empty());
            EXPECT_EQ(g.indices.size() % 3, 0u);
            for (auto i : g.indices) ASSERT_LT(i, g.vertices.size());
            for (const auto& v : g.vertices) {
                // 0.8661 is just over half the diagonal of a unit cube, sqrt(3) / 2 or about
                // 0.86603, so a box corner still passes.
                EXPECT_LE(glm::length(v.position), 0.8661f);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4);
            }
        }
    // Low detail has to cut the capsule to less than a third of the indices, or distant figures
    // would gain little from it.
    EXPECT_LT(makeShape(Primitive::Capsule, Detail::Low).indices.size(),
              makeShape(Primitive::Capsule, Detail::High).indices.size() / 3);
}

TEST(Textures, NamesPickPatternsAndPicturesAreSteady) {
    EXPECT_EQ(patternFor("ground"), Pattern::Ground);
    EXPECT_EQ(patternFor("wall"), Pattern::Brick);
    EXPECT_EQ(patternFor("building"), Pattern::Concrete);
    EXPECT_EQ(patternFor("rifle"), Pattern::Wood);
    EXPECT_EQ(patternFor("car"), Pattern::Metal);
    EXPECT_EQ(patternFor("anything"), Pattern::Noise);
    // Made twice from the same arguments, to show that the picture does not change from call to
    // call.
    const auto a = makeTexture(Pattern::Brick, 64), b = makeTexture(Pattern::Brick, 64);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_EQ(a.rgba.size(), 64u * 64u * 4u);
    EXPECT_NE(a.rgba, makeTexture(Pattern::Wood, 64).rgba);
}

} // namespace sr::test
