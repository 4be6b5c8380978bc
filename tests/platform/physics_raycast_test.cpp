/*
 * Checks the world's ray queries: cast() for the closest hit and raycastAll() for the full list,
 * nearest first. The first tests use a few shapes placed by hand, with distances that can be
 * worked out on paper. A random scene is then compared with intersectRay() run on each collider,
 * and the last tests use coordinates near the limits of a float. Many casts come straight after
 * colliders were made or switched, with no frame between, so the queries must notice such changes
 * themselves.
 */
#include <random>
#include <vector>

#include "physics_fixture.h"

namespace sr {
namespace {

using test::PhysicsTest;

// Wide enough for expected values written to three decimals, such as 9.567 and 0.866.
constexpr float kTolerance = 1e-3f;

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class Raycasts : public PhysicsTest {
protected:
    // Three spheres of radius 1 in a row along +z.
    void row() {
        // With radius 1, a ray from the origin along +z enters the three at 4, 9 and 14.
        near = &sphere("near", {0, 0, 5});
        middle = &sphere("middle", {0, 0, 10});
        far = &sphere("far", {0, 0, 15});
    }
    SphereCollider* near = nullptr;
    SphereCollider* middle = nullptr;
    SphereCollider* far = nullptr;
};

TEST_F(Raycasts, ClosestHitCarriesColliderPointNormalDistanceAndBody) {
    row();
    auto& body = near->object().add<RigidBody>();
    // The distance is in world units, not in lengths of the direction: this ray of length 2 still
    // reports 4.
    const auto hit = cast({0, 0, 0}, {0, 0, 2}); // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.tryGet(), near);
    EXPECT_NEAR(hit->distance, 4.0f, kTolerance);
    expectNear(hit->point, {0, 0, 4});
    expectNear(hit->normal, {0, 0, -1});
    EXPECT_EQ(hit->rigidBody.tryGet(), &body);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, -1})) << "nothing behind the ray";
}

TEST_F(Raycasts, AllHitsComeNearestFirstWithinRange) {
    row();
    const auto all = world().raycastAll({{0, 0, 0}, {0, 0, 1}});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider.tryGet(), near);
    EXPECT_EQ(all[1].collider.tryGet(), middle);
    EXPECT_EQ(all[2].collider.tryGet(), far);
    EXPECT_NEAR(all[2].distance, 14.0f, kTolerance);
    EXPECT_FALSE(all[0].rigidBody) << "no body carries these colliders";

    // The entries at 4 and 9 lie within 9.5, the one at 14 does not.
    EXPECT_EQ(world().raycastAll({{0, 0, 0}, {0, 0, 1}}, 9.5f).size(), 2u);
    // The range includes its end: a hit at exactly 4 counts for a range of 4 and is missed at 3.9.
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, 3.9f));
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}, 4.0f));
}

TEST_F(Raycasts, LayerMaskSkipsOtherLayers) {
    row();
    near->object().setLayer(3);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, kUnlimited, kAllLayers & ~layerBit(3))->collider.tryGet(), middle);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, kUnlimited, layerBit(3))->collider.tryGet(), near);
    // New objects are on layer 0, so the two spheres that were not moved to layer 3 remain.
    EXPECT_EQ(world().raycastAll({{0, 0, 0}, {0, 0, 1}}, kUnlimited, layerBit(0)).size(), 2u);
}

TEST_F(Raycasts, InactiveDisabledAndEnclosingCollidersAreNotHit) {
    row();
    near->enabled = false;
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1})->collider.tryGet(), middle);
    middle->object().setActive(false);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1})->collider.tryGet(), far);
    near->enabled = true;
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1})->collider.tryGet(), near) << "switched on again, it counts at once";
    // The ray starts at the centre of the near sphere, and the middle one is inactive, so the far
    // one is next.
    EXPECT_EQ(cast({0, 0, 5}, {0, 0, 1})->collider.tryGet(), far) << "a ray from inside a collider passes out of it";
    far->object().destroy();
    // The start at z = 5.5 is inside the near sphere, which spans 4 to 6. The far one was
    // destroyed just now, and no frame has run, yet it must no longer be hit.
    EXPECT_TRUE(world().raycastAll({{0, 0, 5.5f}, {0, 0, 1}}).empty());
}

struct NormalCase {
    const char* what;
    // The hit point has no field, as the test derives it from origin, direction and distance.
    glm::vec3 origin, direction;
    float distance;
    glm::vec3 normal;
};

TEST_F(Raycasts, NormalsOfSphereBoxAndCapsule) {
    sphere("sphere", {0, 0, 10});
    box("box", {10, 0, 10});
    auto& turned = box("turned", {20, 0, 10}, {4, 2, 2});
    turned.object().setEulerAngles({0, 90, 0}); // now 4 long along z
    // The height of 3 less two caps of 0.5 leaves a segment of 2.
    capsule("capsule", {30, 0, 10}, 0.5f, 3.0f);  // segment from y -1 to 1
    auto& scaled = sphere("scaled", {40, 0, 10});
    scaled.object().setLocalScale(glm::vec3(2.0f));

    // Two rows need working out. Off centre, x = 0.6 on a unit sphere leaves a depth of 0.8, so
    // the distance is 10 - 0.8 = 9.2. At the cap edge, y = 1.25 is 0.25 above the end of the
    // segment; the depth is sqrt(0.5² - 0.25²) = 0.433, so the distance is 9.567 and the normal's
    // y is 0.25 / 0.5 = 0.5. The "box side" ray starts inside the first sphere, which must not
    // count as a hit.
    const std::vector<NormalCase> cases = {
        {"sphere front", {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
        {"sphere off centre", {0.6f, 0, 0}, {0, 0, 1}, 9.2f, {0.6f, 0, -0.8f}},
        {"box front", {10, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, -1}},
        {"box top", {10, 10, 10}, {0, -1, 0}, 9.0f, {0, 1, 0}},
        {"box side", {0.5f, 0.5f, 10.5f}, {1, 0, 0}, 8.5f, {-1, 0, 0}},
        {"turned box", {20, 0, 0}, {0, 0, 1}, 8.0f, {0, 0, -1}},
        {"capsule side", {30, 0.5f, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
        {"capsule cap", {30, 10, 10}, {0, -1, 0}, 8.5f, {0, 1, 0}},
        {"capsule cap edge", {30, 1.25f, 0}, {0, 0, 1}, 9.567f, {0, 0.5f, -0.866f}},
        {"scaled sphere", {40, 0, 0}, {0, 0, 1}, 8.0f, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = cast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, kTolerance);
        expectNear(hit->normal, c.normal);
        expectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance);
    }
}

TEST_F(Raycasts, CollidersFollowTheirObjectsAndParents) {
    auto& parent = engine->createObject("zombie");
    auto& head = engine->createObject("head", &parent).add<SphereCollider>();
    head.radius = 0.25f;
    head.object().setLocalPosition({0, 2, 0});
    // The centre offset adds to the object's place: 2 + 0.5 puts the sphere at y = 2.5, and its
    // radius gives 10 - 0.25 = 9.75.
    head.center = {0, 0.5f, 0};
    EXPECT_NEAR(cast({0, 2.5f, -10}, {0, 0, 1})->distance, 9.75f, kTolerance);

    parent.setPosition({5, 0, 0}); // moved between frames
    frames(1);
    // The old place must be empty too, or the collider would be found twice.
    EXPECT_FALSE(cast({0, 2.5f, -10}, {0, 0, 1}));
    EXPECT_EQ(cast({5, 2.5f, -10}, {0, 0, 1})->collider.tryGet(), &head);

    parent.setPosition({-5, 0, 0}); // moved within the frame: seen after sync()
    // Takes in the parent's move without running a frame.
    world().sync();
    EXPECT_EQ(cast({-5, 2.5f, -10}, {0, 0, 1})->collider.tryGet(), &head);
}

TEST_F(Raycasts, AColliderMovingWithinItsGridCellsIsStillHit) {
    // A walking zombie: small steps that keep it in the same 4-unit cells.
    auto& head = sphere("head", {0.5f, 0.5f, 0.5f}, 0.3f);
    // The sphere spans x from 0.2 to 3.8 over the whole walk, so it never leaves the cell from 0
    // to 4. Steps of 0.25 are exact in a float, so the last one at 3.5 is reached.
    for (float x = 0.5f; x <= 3.5f; x += 0.25f) {
        head.object().setPosition({x, 0.5f, 0.5f});
        frames(1);
        const auto hit = cast({x, 0.5f, -10}, {0, 0, 1});
        ASSERT_TRUE(hit) << "at x " << x;
        EXPECT_EQ(hit->collider.tryGet(), &head);
    }
}

TEST_F(Raycasts, GroundAcrossManyCellsIsHit) {
    // Centred at y = -0.5 and 1 thick, the ground has its top at y = 0, 10 below the ray's start.
    box("ground", {0, -0.5f, 0}, {2000, 1, 2000});
    const auto hit = cast({700, 10, -300}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f, kTolerance);
}

// The grid must find exactly what testing every collider would find.
TEST_F(Raycasts, GridAgreesWithTestingEveryCollider) {
    // A fixed seed gives the same engine output in each run, so a failing ray can be found again
    // by its number.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 at(uniform(-60, 60), uniform(-5, 5), uniform(-60, 60));
        Collider* c = nullptr;
        switch (i % 3) {
        case 0: c = &sphere("s", at, uniform(0.2f, 3)); break;
        case 1: c = &box("b", at, {uniform(0.2f, 9), uniform(0.2f, 3), uniform(0.2f, 9)}); break;
        default: c = &capsule("c", at, uniform(0.2f, 1), uniform(1, 6)); break;
        }
        c->object().setEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
        all.push_back(c);
    }
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 origin(uniform(-80, 80), uniform(-8, 8), uniform(-80, 80));
        // A small y keeps the rays close to level, along the flat band where the colliders lie.
        const auto direction = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)));
        // Odd rays have no limit, even ones stop after 5 to 60 units, so both ways of ending the
        // walk are compared.
        const float range = i % 2 ? kUnlimited : uniform(5, 60);
        float bestDistance = range;
        Collider* best = nullptr;
        std::size_t count = 0;
        for (Collider* c : all)
            if (auto h = intersectRay(c->worldShape(), origin, direction, range)) {
                ++count;
                if (!best || h->distance < bestDistance) {
                    bestDistance = h->distance;
                    best = c;
                }
            }
        const auto hit = cast(origin, direction, range);
        ASSERT_EQ(hit.has_value(), best != nullptr) << "ray " << i;
        if (best) {
            // Distances are compared and not colliders, so two colliders at nearly the same
            // distance cannot fail the test.
            EXPECT_NEAR(hit->distance, bestDistance, kTolerance) << "ray " << i;
        }
        // A collider that lies in several grid cells must still be listed once, or the count would
        // be too high.
        EXPECT_EQ(world().raycastAll({origin, direction}, range).size(), count) << "ray " << i;
    }
}

// A coordinate of 1e10 once overflowed the grid's cells and spun the ray walk.
TEST_F(Raycasts, HugeCoordinatesNeitherHangNorHideNearHits) {
    box("near", {0, 0, 20});
    box("far", {1e10f, 0, 20});
    sphere("farther", {-1e30f, 3e30f, 1e20f}, 5);
    box("vast", {0, -1e9f, 0}, {1e10f, 2, 2});
    for (const auto& [from, direction] : std::vector<std::pair<glm::vec3, glm::vec3>>{
             {{0, 0, 0}, {1, 0, 0}}, {{1e10f, 0, 0}, {-1, 0, 0.001f}}, {{-1e30f, 0, 0}, {1, 1, 1}},
             {{0, 0, -1e12f}, {0, 0, 1}}, {{3e38f, -3e38f, 0}, {-1, 1, 0}}, {{0, 0, 0}, {3e38f, 3e38f, 0}}})
        cast(from, direction); // returns at all
    // 3e38 squared is beyond a float, so a plain normalize would lose the direction; it has to be
    // scaled down first for the box at z = 20 to be hit.
    const auto hit = cast({0, 0, 0}, {0, 1e-30f, 3e38f}); // a direction whose square overflows
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "near");
    // Floats near 1e10 are 1024 apart, so this box's sides at x ± 1 round to the same x as the
    // ray.
    const auto far = cast({1e10f, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider->object().name(), "far");
    frames(2); // contacts look over the same cells
}

// Distances to the box overflow a float from this origin, and with no range the walk stepped
// the ray's still axis forever.
TEST_F(Raycasts, UnlimitedRayFromBeyondFloatDistancesEnds) {
    box("crate", {0, 0, 0});
    // The ray's line does pass through the crate, but about 4.2e38 away, more than a float can
    // hold, so the answer is no hit.
    EXPECT_FALSE(cast({3e38f, -3e38f, 0}, {-1, 1, 0}));
    EXPECT_TRUE(world().raycastAll({{3e38f, -3e38f, 0}, {-1, 1, 0}}, kUnlimited).empty());
    // An ordinary ray into the same world still works: 10 - 1 = 9.
    const auto hit = cast({0, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, kTolerance);
}

} // namespace
} // namespace sr
