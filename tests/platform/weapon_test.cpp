/*
 * Checks a weapon's life from shot to reload, the rules it calls for what it hits, its on-screen
 * control, its scope and the rack that chooses between weapons. The fixtures set a camera at eye
 * height looking along +z at a sphere 20 away, with the rifle's rules recorded by a probe. At 60
 * frames per second the fire interval of 0.5 s is 30 frames and the reload of 1 s is 60, so tests
 * step one frame short and then the last one.
 */
#include <vector>

#include "physics_fixture.h"
#include "platform/core/missing_reference.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_input.h"
#include "platform/fpkit/weapon.h"
#include "platform/fpkit/weapon_rack.h"
#include "platform/present/components.h"
#include "platform/ui/button_widget.h"

namespace sr {
namespace {

struct Received {
    Collider* collider;
    glm::vec3 point;
    WeaponShot shot;
};

// Stands in for the game's shot rules on the weapon object.
class RulesProbe : public Behaviour {
    SR_CLASS(RulesProbe)
public:
    std::vector<Received> hits;
    bool failing = false;
    void onCreated() override {
        // Looks the weapon up on its own object, so the Weapon has to be there before this hook
        // runs; the fixture adds it first and activates the object last.
        object().get<Weapon>()->setShotRules(*this, [this](const RaycastHit& hit, const WeaponShot& shot) {
            // Throws before recording, so a failed call leaves hits as it was.
            if (failing) throw MissingReference("ZombieAI");
            hits.push_back({hit.collider.tryGet(), hit.point, shot});
        });
    }
};

class Weapons : public test::PhysicsTest {
protected:
    void SetUp() override {
        eye = &engine->createObject("camera");
        eye->setPosition({0, 1.5f, 0});
        eye->add<Camera>();
        auto& holder = engine->createObject("rifle");
        holder.setActive(false); // wired before its hooks run
        rifle = &holder.add<Weapon>();
        rifle->camera = Ref<SceneObject>(*eye);
        rifle->fireInterval = 0.5f;
        // A small magazine lets two shots reach the automatic reload. The tests rely on starting
        // with these two rounds loaded.
        rifle->magazineSize = 2;
        rifle->reloadSeconds = 1.0f;
        rules = &holder.add<RulesProbe>();
        holder.setActive(true);
        // With a radius of 0.5 the near side lies at z = 19.5, where a straight shot must hit.
        target = &sphere("target", {0, 1.5f, 20}, 0.5f);
    }
    SceneObject* eye = nullptr;
    Weapon* rifle = nullptr;
    RulesProbe* rules = nullptr;
    SphereCollider* target = nullptr;
};

TEST_F(Weapons, OneRulesCallPerRayHitWithTheShot) {
    // The ray passes the sphere's centre at nearly 3 units, far outside its radius. The shot still
    // counts as fired, but no rules are called.
    ASSERT_TRUE(rifle->fireAt({3, 1.5f, 20})); // wide of the target
    EXPECT_TRUE(rules->hits.empty());
    // Lets the fire interval pass; without it the second shot would be refused.
    frames(30);
    ASSERT_TRUE(rifle->fireAt(target->object().position()));
    ASSERT_EQ(rules->hits.size(), 1u);
    const auto& got = rules->hits[0];
    EXPECT_EQ(got.collider, target);
    EXPECT_NEAR(got.point.z, 19.5f, 1e-3f);
    EXPECT_EQ(got.shot.cameraPosition, glm::vec3(0, 1.5f, 0));
    EXPECT_NEAR(got.shot.lookDirection.z, 1.0f, 1e-5f);
    EXPECT_NEAR(got.shot.shotDirection.z, 1.0f, 1e-5f);
}

TEST_F(Weapons, RangeAndBulletLayersLimitTheShot) {
    target->object().setLayer(4);
    struct Case {
        float range;
        int layers;
        std::size_t calls;
    };
    // Range 10 ends before the sphere at 19.5. The masks have one bit per layer: -1 means all, ~(1
    // << 4) all but the target's layer 4, and 1 << 4 that layer alone.
    for (const Case c : {Case{10, -1, 0}, Case{100, ~(1 << 4), 0}, Case{100, 1 << 4, 1}}) {
        rules->hits.clear();
        rifle->range = c.range;
        rifle->bulletLayers = c.layers;
        // Topped up for every case, since firing the last round would start a reload and refuse
        // the next shot.
        rifle->rounds = 2;
        frames(30);
        ASSERT_TRUE(rifle->fireAt(target->object().position()));
        EXPECT_EQ(rules->hits.size(), c.calls) << "range " << c.range << ", layers " << c.layers;
    }
}

TEST_F(Weapons, CadenceMagazineAndReload) {
    EXPECT_EQ(rifle->rounds, 2) << "starts with a full magazine";
    EXPECT_FALSE(rifle->reload()) << "nothing to reload";
    ASSERT_TRUE(rifle->fire());
    EXPECT_EQ(rifle->state(), WeaponState::Cycling);
    EXPECT_FALSE(rifle->fire());
    frames(29);
    EXPECT_FALSE(rifle->canFire());
    frames(1); // 0.5 s
    EXPECT_EQ(rifle->state(), WeaponState::Ready);
    // This second shot empties the magazine, so the reload begins without being asked for.
    ASSERT_TRUE(rifle->fire());
    EXPECT_EQ(rifle->rounds, 0);
    EXPECT_EQ(rifle->state(), WeaponState::Reloading) << "the last round starts the reload";
    frames(59);
    EXPECT_FALSE(rifle->fire());
    frames(1); // 1 s
    EXPECT_EQ(rifle->state(), WeaponState::Ready);
    EXPECT_EQ(rifle->rounds, 2);

    ASSERT_TRUE(rifle->fire());
    frames(30);
    // A reload by hand is accepted because a round is missing, and refused right after because one
    // is already under way.
    ASSERT_TRUE(rifle->reload()); // one round left
    EXPECT_FALSE(rifle->reload());
    EXPECT_FALSE(rifle->canFire());
    engine->clock().setTimeScale(0);
    // Twice the reload time in frames, but none of it passes on the stopped clock.
    frames(120);
    EXPECT_EQ(rifle->state(), WeaponState::Reloading) << "a paused world does not reload";
}

TEST_F(Weapons, UnavailableHiddenOrCameralessWeaponDoesNotFire) {
    rifle->available = false;
    EXPECT_FALSE(rifle->fire());
    rifle->available = true;
    rifle->object().setActive(false);
    EXPECT_FALSE(rifle->fire());
    rifle->object().setActive(true);
    rifle->camera = nullptr;
    EXPECT_FALSE(rifle->fireAt(target->object().position()));
    // None of the refused shots may cost a round.
    EXPECT_EQ(rifle->rounds, 2);
}

TEST_F(Weapons, FailingRulesAreLoggedAndTheWeaponGoesOn) {
    rules->failing = true;
    ASSERT_TRUE(rifle->fireAt(target->object().position()));
    // The log names the owner given with the rules, RulesProbe, and not the weapon that called
    // them.
    EXPECT_TRUE(capture->hasLineContaining("(object \"rifle\", RulesProbe.ApplyShotHit)"));
    rules->failing = false;
    frames(30);
    // fire() takes no target and shoots where the camera looks, which is straight at the sphere.
    // The one hit is this shot's, as the failed one recorded nothing.
    ASSERT_TRUE(rifle->fire());
    EXPECT_EQ(rules->hits.size(), 1u);

}

// A rifle in a player's hands, bound to an on-screen fire control.
class Trigger : public Weapons {
protected:
    // The base setup comes first, since it makes the rifle that is put under the player here. The
    // magazine is already filled by then, so both its size and the rounds in it are raised.
    void SetUp() override {
        Weapons::SetUp();
        auto& player = engine->createObject("player");
        player.add<FirstPersonPlayer>();
        input = &player.add<PlayerInput>();
        rifle->object().setParent(&player);
        auto& control = engine->createObject("fireRef");
        button = &control.add<ButtonWidget>();
        button->onClick.add(*rifle, "fire");
        rifle->fireControl = control;
        rifle->magazineSize = rifle->rounds = 5;
    }
    PlayerInput* input = nullptr;
    ButtonWidget* button = nullptr;
};

TEST_F(Trigger, FiresOnlyWhileTheControlIsShownAndInputIsOn) {
    struct Case {
        bool shown, inputOn, fires;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{false, false, false},
                         Case{true, true, true}}) {
        // Shown control and enabled input are tried in all four combinations; just the last, with
        // both on, may fire.
        button->object().setActive(c.shown);
        input->setEnabled(c.inputOn);
        // Gives the weapon time to be ready again, so that a refusal can come from the control or
        // the input alone.
        frames(60);
        const int rounds = rifle->rounds;
        EXPECT_EQ(rifle->canFire(), c.fires) << "shown " << c.shown << ", input " << c.inputOn;
        EXPECT_TRUE(rifle->loaded()) << "the mechanism is ready either way";
        button->press();
        button->release();
        // Refused in every case, but for different reasons: by the control or the input in the
        // first three, and in the last because the press has just fired and the weapon is cycling.
        EXPECT_FALSE(rifle->fire());
        EXPECT_EQ(rifle->rounds, rounds - (c.fires ? 1 : 0)) << "shown " << c.shown << ", input " << c.inputOn;
    }
}

TEST_F(Trigger, HoldingTheControlFiresAtTheCadence) {
    ASSERT_TRUE(button->press()); // one shot at once
    EXPECT_EQ(rifle->shotsFired, 1);
    // The button is not pressed again: the weapon itself fires on while the control is held, once
    // per 30 frames.
    frames(30); // 0.5 s: cycled, the held control fires again
    EXPECT_EQ(rifle->shotsFired, 2);
    frames(29);
    EXPECT_EQ(rifle->shotsFired, 2);
    frames(1);
    EXPECT_EQ(rifle->shotsFired, 3);
    button->object().setActive(false); // hidden under the finger: no more shots
    frames(120);
    EXPECT_EQ(rifle->shotsFired, 3);
    button->object().setActive(true);
    // Showing the control again and letting go must not fire a late shot.
    button->release();
    frames(120);
    EXPECT_EQ(rifle->shotsFired, 3);
}

// Has no behaviour of its own. It serves as an owner of rules that can be destroyed while the
// rifle lives on.
class Plain : public Behaviour {
    SR_CLASS(Plain)
};

TEST_F(Weapons, RulesOfADestroyedOwnerAreDropped) {
    auto& owner = engine->createObject("owner").add<Plain>();
    int calls = 0;
    rifle->setShotRules(owner, [&](const RaycastHit&, const WeaponShot&) { ++calls; });
    ASSERT_TRUE(rifle->fireAt(target->object().position()));
    EXPECT_EQ(calls, 1);
    owner.object().destroy();
    frames(30);
    // The shot itself still succeeds, now without rules to call.
    ASSERT_TRUE(rifle->fire());
    EXPECT_EQ(calls, 1);
}

TEST_F(Weapons, ScopeZoomsTheCamera) {
    // The zoom must be on the camera as soon as the call returns, as no frame runs before the
    // checks.
    rifle->setScoped(true);
    EXPECT_EQ(eye->get<Camera>()->fieldOfView, rifle->scopedFieldOfView);
    rifle->setScoped(false);
    EXPECT_EQ(eye->get<Camera>()->fieldOfView, rifle->normalFieldOfView);
}

// The window masks a view by its camera's flag alone, so a rifle put away
// must take the scope off and bring it back when drawn again.
TEST_F(Weapons, TheCameraShowsTheScopeOnlyWhileTheScopedRifleIsInHand) {
    const Camera& lens = *eye->get<Camera>();
    rifle->setScoped(true);
    EXPECT_TRUE(lens.scoped);
    // Putting the rifle away clears the camera's flag at once but leaves the rifle's own scoped
    // state, from which the flag comes back in a frame after it is drawn.
    rifle->object().setActive(false);
    EXPECT_FALSE(lens.scoped);
    rifle->object().setActive(true);
    frames(1);
    EXPECT_TRUE(lens.scoped);
    rifle->setEnabled(false);
    EXPECT_FALSE(lens.scoped);
    rifle->setEnabled(true);
    rifle->setScoped(false);
    EXPECT_FALSE(lens.scoped);
    // Written directly, the field does not pass through setScoped, so the camera learns of it in
    // the next frame.
    rifle->scoped = true; // as a scenario's set writes it
    frames(1);
    EXPECT_TRUE(lens.scoped);
}

class Racks : public test::EngineTest {
protected:
    // Makes each weapon on an object of its own, so that the rack can show one and hide the
    // others.
    Weapon& weapon(const std::string& name, bool available) {
        auto& w = engine->createObject(name).add<Weapon>();
        w.available = available;
        return w;
    }
};

TEST_F(Racks, StartOnTheChosenWeaponOrTheFirstAvailable) {
    auto& a = weapon("a", true);
    auto& b = weapon("b", true);
    auto& c = weapon("c", false);
    auto& rack = engine->createObject("player").add<WeaponRack>();
    rack.weapons = {Ref<Weapon>(a), Ref<Weapon>(b), Ref<Weapon>(c)};
    rack.startingWeapon = 1;
    frames(1);
    EXPECT_EQ(rack.current(), &b);
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_TRUE(b.object().activeSelf());

    // Index 2 is c, which is unavailable: the request is logged and the rack stays on b.
    EXPECT_FALSE(rack.select(2));
    EXPECT_TRUE(capture->hasLine("WeaponRack on \"player\": weapon 2 is not available"));
    EXPECT_EQ(rack.currentIndex(), 1);

    auto& second = engine->createObject("player2").add<WeaponRack>();
    second.weapons = {Ref<Weapon>(c), Ref<Weapon>(a)};
    second.startingWeapon = 0;
    // No frame runs for this rack, so asking for the current weapon makes the choice: c at index 0
    // is unavailable, which leaves a.
    EXPECT_EQ(second.current(), &a) << "chosen on first use, falling back to the first available";
}

} // namespace
} // namespace sr
