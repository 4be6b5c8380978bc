/*
 * Checks when trigger colliders report a contact and which objects hear of it. Each ContactNote
 * appends a line to the shared list, which SetUp() empties before a test. Most tests place a gate
 * and a ball with scene(), move the ball with moveBall() and compare the list, often with its
 * order. Contacts are found while a frame runs, so a change must be followed by frames() before
 * the list is read.
 */
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace sr {
namespace {

// One list for all objects, so it also records the order in which their hooks ran.
std::vector<std::string> contacts;

// Notes "object<-other" for every contact hook it gets.
class ContactNote : public Behaviour {
    SR_CLASS(ContactNote)
public:
    bool destroyOther = false;
    void onTriggerContact(Collider& other) override {
        contacts.push_back(object().name() + "<-" + other.object().name());
        if (destroyOther) other.object().destroy();
    }
};

using Notes = std::vector<std::string>;

class TriggerContacts : public test::PhysicsTest {
protected:
    void SetUp() override { contacts.clear(); }

    // A trigger box of size 2 at the origin, and a sphere of radius 0.5 on a
    // kinematic body, 5 units away along x.
    void scene() {
        gate = &box("gate", {0, 0, 0});
        gate->isTrigger = true;
        gate->object().add<ContactNote>();
        ball = &sphere("ball", {5, 0, 0}, 0.5f);
        // Being kinematic keeps the ball where moveBall() puts it, while its body still lets it
        // make contacts.
        ball->object().add<RigidBody>().isKinematic = true;
        ball->object().add<ContactNote>();
    }
    void moveBall(float x) {
        ball->object().setPosition({x, 0, 0});
        frames(1);
    }
    BoxCollider* gate = nullptr;
    SphereCollider* ball = nullptr;
};

TEST_F(TriggerContacts, EntryRunsOnceOnBothObjectsAndAgainAfterLeaving) {
    scene();
    frames(1);
    EXPECT_TRUE(contacts.empty());
    moveBall(1.4f); // touching the face at x = 1
    EXPECT_EQ(contacts, (Notes{"ball<-gate", "gate<-ball"}));
    moveBall(0.5f);
    moveBall(0.0f);
    EXPECT_EQ(contacts.size(), 2u) << "staying inside is no new entry";
    // Leaving adds no line; it only makes the next move inside a new entry.
    moveBall(3.0f);
    moveBall(0.0f);
    EXPECT_EQ(contacts, (Notes{"ball<-gate", "gate<-ball", "ball<-gate", "gate<-ball"}));
}

TEST_F(TriggerContacts, NeedATriggerAndABodyOfItsOwn) {
    scene();
    gate->isTrigger = false;
    moveBall(0.0f);
    EXPECT_TRUE(contacts.empty()) << "two solids make no trigger contact";

    gate->isTrigger = true;
    // The ball had the only body in the scene, so the loose sphere inside the gate has none to
    // pair with.
    ball->object().destroy(); // no body left on either side
    auto& loose = sphere("loose", {0, 0, 0}, 0.5f);
    loose.object().add<ContactNote>();
    frames(1);
    EXPECT_TRUE(contacts.empty()) << "nothing carried by a body";

    // A body's own colliders do not touch each other.
    auto& root = engine->createObject("zombie");
    root.add<RigidBody>();
    auto& head = engine->createObject("head", &root).add<SphereCollider>();
    head.isTrigger = true;
    head.object().add<ContactNote>();
    auto& chest = engine->createObject("chest", &root).add<SphereCollider>();
    chest.object().setPosition({20, 0, 0});
    root.setPosition({20, 0, 0});
    frames(1);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(TriggerContacts, TriggerSwitchedOnOrShownAroundABodyCountsAsEntry) {
    scene();
    gate->enabled = false;
    moveBall(0.0f);
    EXPECT_TRUE(contacts.empty()) << "a disabled trigger takes no part";
    gate->enabled = true;
    frames(1);
    // The gate changed this time, not the ball, so the gate's hook comes first.
    EXPECT_EQ(contacts, (Notes{"gate<-ball", "ball<-gate"}));

    gate->object().setActive(false);
    // This frame ends the contact while the gate is hidden, so that showing it again counts as an
    // entry.
    frames(1);
    gate->object().setActive(true);
    frames(1);
    EXPECT_EQ(contacts.size(), 4u) << "hidden, then shown again around the ball";
}

TEST_F(TriggerContacts, DisabledBehaviourGetsNoHook) {
    scene();
    gate->object().get<ContactNote>()->setEnabled(false);
    moveBall(0.0f);
    EXPECT_EQ(contacts, (Notes{"ball<-gate"}));
}

TEST_F(TriggerContacts, ContinuousBodyDoesNotPassThroughAThinTrigger) {
    scene();
    gate->size = {0.1f, 2, 2};
    // The gate is only 0.1 thick and the ball stands at 5 in one frame and at -5 in the next, so
    // neither place overlaps it.
    moveBall(-5.0f); // jumped over the trigger between two frames
    EXPECT_TRUE(contacts.empty());
    ball->object().get<RigidBody>()->continuous = true;
    // The sweep from -5 to 5 crosses the gate, so the contact counts although the ball ends
    // outside it.
    moveBall(5.0f);
    EXPECT_EQ(contacts, (Notes{"ball<-gate", "gate<-ball"}));
    // Set to the same place, the ball sweeps no distance and enters nothing.
    moveBall(5.0f);
    EXPECT_EQ(contacts.size(), 2u);
}

TEST_F(TriggerContacts, HookMayDestroyTheOtherObject) {
    scene();
    ball->object().get<ContactNote>()->destroyOther = true;
    frames(1);
    moveBall(0.0f); // the ball moved in, so its hook comes first
    EXPECT_EQ(contacts, (Notes{"ball<-gate"}));
    frames(2);
    // At y = 0.8 the ray passes over the ball, which reaches 0.5, but would meet the gate, which
    // reaches 1.
    EXPECT_FALSE(cast({0, 0.8f, -5}, {0, 0, 1})) << "the gate is gone";
}

TEST_F(TriggerContacts, BodyMovedByItsVelocityEntersTrigger) {
    scene();
    auto& body = *ball->object().get<RigidBody>();
    body.isKinematic = false;
    body.velocity = {-6, 0, 0}; // 0.1 per frame; from 5 to touching at 1.5 takes 35 frames
    frames(34);
    EXPECT_TRUE(contacts.empty());
    // After 34 frames the ball is at 1.6, and after 36 at 1.4. Frame 35 would be an exact touch at
    // 1.5, where rounding decides, so it is not checked by itself.
    frames(2);
    EXPECT_EQ(contacts.size(), 2u);
}

} // namespace
} // namespace sr
