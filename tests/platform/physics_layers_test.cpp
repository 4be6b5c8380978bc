/*
 * Checks which pairs of layers may make trigger contacts, and that rays pay no heed to those
 * pairs. The fixture sets a head on layer 8 and a shot on layer 9 apart; shoot() puts the shot
 * into the head and pullBack() takes it out, each running a frame so the contact pass sees the
 * move. Only the head's side counts hooks, so one entry adds exactly 1 to the shared counter.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace sr {
namespace {

int entries = 0;

class CountsEntries : public Behaviour {
    SR_CLASS(CountsEntries)
public:
    void onTriggerContact(Collider&) override { ++entries; }
};

constexpr int kHeads = 8, kShots = 9;

// A trigger "head" on layer 8 and a "shot" sphere on a kinematic body on
// layer 9, apart until shoot() moves the shot into the head.
class LayerContacts : public test::PhysicsTest {
protected:
    void SetUp() override {
        entries = 0;
        head = &sphere("head", {0, 0, 0}, 0.5f);
        head->isTrigger = true;
        head->object().setLayer(kHeads);
        head->object().add<CountsEntries>();
        shot = &sphere("shot", {10, 0, 0}, 0.1f);
        shot->object().setLayer(kShots);
        shot->object().add<RigidBody>().isKinematic = true;
        // Runs one pass with the two apart, so the later move is an entry from outside.
        frames(1);
    }
    void shoot() {
        // The centres are 0.3 apart, less than the radii 0.5 + 0.1, so the spheres overlap.
        shot->object().setPosition({0.3f, 0, 0});
        frames(1);
    }
    // Ends the contact; without this frame outside, the next shoot() would not be a new entry.
    void pullBack() {
        shot->object().setPosition({10, 0, 0});
        frames(1);
    }
    SphereCollider* head = nullptr;
    SphereCollider* shot = nullptr;
};

TEST_F(LayerContacts, EveryPairOfLayersContactsByDefault) {
    // 0 and 31 are the ends of the layer range.
    for (int a : {0, 8, 31})
        for (int b : {0, 9, 31}) EXPECT_TRUE(world().layersContact(a, b)) << a << " with " << b;
    shoot();
    EXPECT_EQ(entries, 1);
}

TEST_F(LayerContacts, PairTurnedOffMakesNoContactAndOthersStillDo) {
    world().setLayersContact(kHeads, kShots, false);
    EXPECT_FALSE(world().layersContact(kShots, kHeads)) << "both ways";
    EXPECT_TRUE(world().layersContact(kHeads, kHeads));
    shoot();
    EXPECT_EQ(entries, 0);

    pullBack();
    shot->object().setLayer(0); // a layer still in contact with the heads
    shoot();
    EXPECT_EQ(entries, 1);
}

TEST_F(LayerContacts, LayerWithOnlyChosenPartners) {
    // The mask replaces all the partners of the layer: heads lose layer 0 and even each other, and
    // keep only layer 9.
    world().setLayerContacts(kHeads, layerBit(kShots));
    EXPECT_FALSE(world().layersContact(kHeads, kHeads));
    EXPECT_FALSE(world().layersContact(0, kHeads));
    EXPECT_TRUE(world().layersContact(0, 0)) << "other layers keep their pairs";
    shoot();
    EXPECT_EQ(entries, 1);

    pullBack();
    shot->object().setLayer(0);
    shoot();
    EXPECT_EQ(entries, 1) << "off its partners' layers, the shot passes through";
}

TEST_F(LayerContacts, TurningAPairOffEndsItsContactsAndOnAgainFindsThem) {
    shoot();
    world().setLayersContact(kHeads, kShots, false);
    // The pass that runs with the pair off is what drops the contact, so the pass after it finds a
    // new one.
    frames(1);
    world().setLayersContact(kHeads, kShots, true);
    frames(1);
    EXPECT_EQ(entries, 2) << "the shot never moved, yet it is in the head again";
}

// Heads have no partner in use until a shot appears: a head that moved while
// left out of the pass is still found where it stands.
TEST_F(LayerContacts, LayerLeftOutWhileItsPartnersAreGoneTakesPartAgain) {
    world().setLayerContacts(kHeads, layerBit(kShots));
    shot->object().destroy();
    frames(1);
    head->object().setPosition({20, 0, 0});
    frames(2);
    auto& again = sphere("again", {20.3f, 0, 0}, 0.1f);
    again.object().setLayer(kShots);
    again.object().add<RigidBody>().isKinematic = true;
    frames(1);
    EXPECT_EQ(entries, 1);
}

TEST_F(LayerContacts, ContinuousBodySweepsOnlyWhileItsLayerTakesPart) {
    world().setLayerContacts(kShots, layerBit(kHeads));
    shot->object().get<RigidBody>()->continuous = true;
    head->object().destroy();
    frames(1);
    // The shot jumps from 10 to -10, across x = 0, while its layer has no partner to meet.
    shot->object().setPosition({-10, 0, 0}); // through where a head will be, with no head in the world
    frames(1);
    auto& later = sphere("later", {0, 0, 0}, 0.5f);
    later.isTrigger = true;
    later.object().setLayer(kHeads);
    later.object().add<CountsEntries>();
    // A sweep that still began at the old x = 10 would cross the new head and count 1; it must
    // begin where the shot now stands.
    frames(1);
    EXPECT_EQ(entries, 0);
}

TEST_F(LayerContacts, RayCastsIgnoreTheMatrix) {
    world().setLayerContacts(kHeads, 0);
    frames(1); // from now on the contact pass leaves the heads out
    head->object().setPosition({0, 0, 5});
    // No frame runs between the move and the cast, so 5 - 0.5 = 4.5 shows that the ray met the
    // head at its new place.
    const auto hit = cast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.tryGet(), head);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, kUnlimited, layerBit(kShots))) << "masks still choose layers";
    frames(3);
    // The new layer counts for the very next cast, again without a frame.
    head->object().setLayer(3);
    EXPECT_EQ(cast({0, 0, 0}, {0, 0, 1}, kUnlimited, layerBit(3))->collider.tryGet(), head);
}

TEST_F(LayerContacts, LayerOutOfRangeIsRefusedWithAWarning) {
    world().setLayersContact(kHeads, 32, false);
    world().setLayerContacts(-1, 0);
    EXPECT_TRUE(capture->hasLineContaining("no layer 32"));
    EXPECT_TRUE(capture->hasLineContaining("no layer -1"));
    // The refused calls changed nothing, and asking about a layer out of range gives false.
    EXPECT_TRUE(world().layersContact(kHeads, kShots));
    EXPECT_FALSE(world().layersContact(kHeads, 32));
}

} // namespace
} // namespace sr
