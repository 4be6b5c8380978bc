// Rays into a crowd that walks, turns, stands, is shoved, resized and
// re-parented, frame after frame, against testing every collider where it
// stands: the same colliders at the same distances to the last bit, in the
// same order.
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/component_wise.hpp>

#include "physics_fixture.h"
#include "platform/nav/nav.h"

namespace sr {
namespace {

struct Figure {
    SceneObject* root = nullptr;
    SphereCollider* head = nullptr;
    CapsuleCollider* body = nullptr;
};

enum class Aim { Head, Body, Beside };

struct Found {
    const Collider* collider;
    float distance;
    bool operator==(const Found&) const = default;
};

class MovingCrowd : public test::PhysicsTest {
protected:
    // Head and body as the levels build them; every third figure has no rigid
    // body, so its own parts carry its colliders while its root walks.
    Figure figure(SceneObject& parent, int n, glm::vec3 at) {
        Figure f;
        f.root = &engine->createObject("Zombie" + std::to_string(n), &parent);
        f.root->setLocalPosition(at);
        if (n % 3) f.root->add<RigidBody>().isKinematic = true;
        auto& head = engine->createObject("Head", f.root);
        head.setLocalPosition({0, 1.7f, 0});
        f.head = &head.add<SphereCollider>();
        f.head->radius = 0.15f;
        f.head->isTrigger = true;
        auto& body = engine->createObject("Body", f.root);
        body.setLocalPosition({0, 0.9f, 0});
        f.body = &body.add<CapsuleCollider>();
        f.body->radius = 0.3f;
        f.body->height = 1.4f;
        all.push_back(f.head);
        all.push_back(f.body);
        return f;
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    // What testing every collider finds, nearest first, with the direction a cast uses.
    std::vector<Found> everyHit(const Ray& ray, float range, LayerMask mask) const {
        const auto direction = glm::normalize(ray.direction / glm::compMax(glm::abs(ray.direction)));
        std::vector<Found> hits;
        for (const Collider* c : all)
            if (c->participates() && (mask & layerBit(c->layer())))
                if (auto h = intersectRay(c->worldShape(), ray.origin, direction, range))
                    hits.push_back({c, h->distance});
        std::stable_sort(hits.begin(), hits.end(), [](const Found& x, const Found& y) { return x.distance < y.distance; });
        return hits;
    }

    void expectSameHits(const Ray& ray, float range, LayerMask mask, const std::string& what) {
        SCOPED_TRACE(what);
        const auto expected = everyHit(ray, range, mask);
        const auto closest = world().raycast(ray, range, mask);
        ASSERT_EQ(closest.has_value(), !expected.empty());
        if (closest) {
            EXPECT_EQ(closest->collider.tryGet(), expected.front().collider);
            EXPECT_EQ(closest->distance, expected.front().distance);
        }
        std::vector<Found> along;
        for (const auto& h : world().raycastAll(ray, range, mask)) along.push_back({h.collider.tryGet(), h.distance});
        EXPECT_EQ(along, expected);
        found += expected.size();
    }

    std::mt19937 random{22};
    std::vector<const Collider*> all;
    std::size_t found = 0;
};

TEST_F(MovingCrowd, RaysFindWhatTestingEveryColliderFinds) {
    auto& level = engine->createObject("Level");
    level.setPosition({100, 0, -40});
    std::vector<Figure> crowd;
    for (int n = 0; n < 160; ++n) crowd.push_back(figure(level, n, {uniform(-30, 30), 0, uniform(-30, 30)}));
    // A turned, scaled group of its own.
    auto& squad = engine->createObject("Squad", &level);
    squad.setLocalPosition({0, 0, 50});
    squad.setEulerAngles({0, 30, 0});
    squad.setLocalScale(glm::vec3(1.5f));
    for (int n = 0; n < 20; ++n) crowd.push_back(figure(squad, 1000 + n, {uniform(-8, 8), 0, uniform(-8, 8)}));
    // Half the crowd walks by its agents toward a point that keeps moving.
    std::vector<NavAgent*> agents;
    for (std::size_t i = 0; i < crowd.size(); i += 2) {
        auto& agent = crowd[i].root->add<NavAgent>();
        agent.setSpeed(i % 4 ? 3.5f : 1.2f);
        agents.push_back(&agent);
    }

    const struct {
        Aim aim;
        const char* name;
    } aims[] = {{Aim::Head, "at the head"}, {Aim::Body, "at the body"}, {Aim::Beside, "beside the head, on into the crowd"}};
    const float ranges[] = {kUnlimited, 40.0f};
    for (int frame = 0; frame < 330; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        const glm::vec3 goal = level.position() + glm::vec3(20 * std::cos(t), 0, 20 * std::sin(t));
        // Walkers stop for a while now and then, long enough to go back to the grid.
        const bool walking = (frame / 150) % 2 == 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            agents[i]->setStopped(!walking && i % 3 == 0);
            if (frame % 12 == 0) agents[i]->setDestination(goal);
        }
        for (std::size_t i = 1; i < crowd.size(); i += 4) { // shoved and turned by hand
            auto& root = *crowd[i].root;
            root.setPosition(root.position() + glm::vec3(uniform(-0.2f, 0.2f), 0, uniform(-0.2f, 0.2f)));
            root.setEulerAngles({0, uniform(0, 360), 0});
        }
        if (frame % 50 == 7) crowd[5].root->setPosition(goal); // a leap across the crowd
        if (frame == 90) crowd[9].root->setEulerAngles({40, 0, 10}); // knocked over
        if (frame == 120) crowd[13].head->radius = 0.6f;             // a swollen head
        if (frame == 140) crowd[17].head->object().setLocalPosition({0.4f, 1.5f, 0}); // a head askew
        if (frame == 160) crowd[21].root->setParent(&squad, true);
        if (frame == 180) squad.setLocalScale({1.5f, 2.0f, 1.5f}); // stretched unevenly
        if (frame == 200) crowd[25].body->enabled = false;
        if (frame == 230) crowd[29].root->setActive(false);
        if (frame == 260) level.setPosition({90, 0, -40});
        if (frame == 310) crowd[33].head->object().setLayer(3);
        frames(1);

        for (int shot = 0; shot < 3; ++shot) {
            const Figure& target = crowd[random() % crowd.size()];
            const float turn = uniform(0, 6.2831853f);
            for (const auto& a : aims) {
                const glm::vec3 at = a.aim == Aim::Head   ? target.head->worldShape().a
                                     : a.aim == Aim::Body ? target.body->worldShape().middle()
                                                          : target.head->worldShape().a + glm::vec3(1, 0, 0);
                const glm::vec3 perch = at + glm::vec3(std::cos(turn), 0, std::sin(turn)) * 30.0f + glm::vec3(0, 15, 0);
                for (float range : ranges)
                    expectSameHits({perch, at - perch}, range, shot == 2 ? ~layerBit(3) : kAllLayers,
                                   std::string(a.name) + ", frame " + std::to_string(frame));
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(found, 2000u); // the rays did reach the crowd
}

} // namespace
} // namespace sr
