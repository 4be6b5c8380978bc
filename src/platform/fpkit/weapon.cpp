/*
 * Runs a rifle from trigger to hit: magazine, firing interval, reload, ray from the camera and
 * scope. Time is kept as moments on the engine clock, nextShotAt_ and reloadEndsAt_, and state
 * compares them with now, so no timer has to run. A shot takes its round and sets the next moment
 * before casting its ray, then hands a hit to the rules set by setShotRules. The scope lives on
 * the camera object, and is shown there only while the weapon is enabled.
 */
#include "platform/fpkit/weapon.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_input.h"
#include "platform/present/components.h"
#include "platform/replay/replay.h"
#include "platform/ui/button_widget.h"

namespace sr {

// The owner is kept as a reference beside the hook, so that fire can skip the rules once the owner
// is gone.
void Weapon::setShotRules(Behaviour& owner, ShotHitHook hook) {
    rulesOwner_ = Ref<Behaviour>(owner);
    rules_ = std::move(hook);
}

double Weapon::now() const { return engine().clock().time(); }

void Weapon::finishReloadIfDue() {
    // A negative end means no reload is running. The epsilon lets a reload count as done on the
    // frame that lands on its end, despite rounding.
    if (reloadEndsAt_ < 0 || now() + kTimeEpsilon < reloadEndsAt_) return;
    reloadEndsAt_ = -1.0;
    rounds = magazineSize;
}

WeaponState Weapon::state() {
    finishReloadIfDue();
    // Reloading is tested first: the last shot of a magazine starts a reload while its firing
    // interval is still running.
    if (reloadEndsAt_ >= 0) return WeaponState::Reloading;
    if (now() + kTimeEpsilon < nextShotAt_) return WeaponState::Cycling;
    return WeaponState::Ready;
}

bool Weapon::loaded() {
    return available && isActiveAndEnabled() && camera && state() == WeaponState::Ready && rounds > 0;
}

bool Weapon::triggerFree() const {
    // A fire control that is hidden blocks the trigger, whoever pulls it; a weapon without one
    // skips this test.
    if (fireControl && !fireControl->activeInHierarchy()) return false;
    const auto* player = FirstPersonPlayer::of(object());
    const auto* input = player ? player->object().get<PlayerInput>() : nullptr;
    // A weapon with no player above it, or a player without an input component, has nothing to
    // block it.
    return !input || input->acceptsInput();
}

bool Weapon::controlHeld() const {
    const auto* control = fireControl.tryGet();
    const auto* button = control ? control->get<ButtonWidget>() : nullptr;
    return button && button->held();
}

bool Weapon::fire() {
    ReportedInput input(object(), InputKind::Fire);
    if (!canFire()) return false;
    --rounds;
    ++shotsFired;
    if (auto* look = object().get<Mesh>()) ++look->shots;
    // A shot at 10.0 with an interval of 1.5 keeps the weapon Cycling until 11.5.
    nextShotAt_ = now() + fireInterval;
    if (fireSound)
        if (auto* speaker = object().get<AudioSource>()) speaker->playOneShot(fireSound);
    const SceneObject& eye = camera.get();
    const WeaponShot shot{eye.position(), eye.forward(), eye.forward()};
    const auto mask = static_cast<LayerMask>(bulletLayers);
    // The ray starts at the camera, not at the rifle, so the shot goes where the view points.
    if (auto hit = raycast(engine(), {shot.cameraPosition, shot.shotDirection}, range, mask)) {
        if (impactEffect) engine().spawn(*impactEffect, hit->point, lookRotation(hit->normal));
        if (Behaviour* owner = rulesOwner_.tryGet(); owner && rules_)
            engine().guarded(*owner, "ApplyShotHit", [&] { rules_(*hit, shot); });
    }
    if (rounds <= 0) reload();
    return true;
}

bool Weapon::reload() {
    // Settles a reload that has just ended first, so the test below sees the full magazine and
    // does not take it as still running.
    finishReloadIfDue();
    if (reloadEndsAt_ >= 0 || rounds >= magazineSize) return false;
    reloadEndsAt_ = now() + reloadSeconds;
    return true;
}

bool Weapon::aimAt(const glm::vec3& point) {
    ReportedInput input(object(), InputKind::Aim, 0, {point.x, point.y, point.z});
    SceneObject* eye = camera.tryGet();
    if (!eye) return false;
    eye->lookAt(point);
    return true;
}

// Without a camera the aim fails and no round is spent.
bool Weapon::fireAt(const glm::vec3& point) { return aimAt(point) && fire(); }

Camera* Weapon::lens() const {
    SceneObject* eye = camera.tryGet();
    return eye ? eye->get<Camera>() : nullptr;
}

// The camera carries the scope for the presenter, which knows no weapons.
void Weapon::showScope(bool on) {
    if (auto* view = lens()) view->scoped = on;
}

void Weapon::setScoped(bool on) {
    ReportedInput input(object(), InputKind::Scope, on ? 1 : 0);
    scoped = on;
    // Sets the angle outright, so scoping in again drops any earlier zoom.
    if (auto* view = lens()) view->fieldOfView = on ? scopedFieldOfView : normalFieldOfView;
    showScope(on && isActiveAndEnabled());
}

void Weapon::zoomScope(float factor) {
    ReportedInput input(object(), InputKind::Zoom, 0, {factor});
    if (!scoped) return;
    // A factor below 1 zooms in: at 10 degrees, 0.5 gives 5, unless scopeZoomLimit is wider and
    // stops it there.
    if (auto* view = lens()) view->fieldOfView = std::clamp(view->fieldOfView * factor, scopeZoomLimit, scopedFieldOfView);
}

void Weapon::onCreated() {
    rounds = magazineSize;
    // An authored camera is kept; otherwise the player's is taken, which needs the weapon to sit
    // below the player already.
    if (!camera)
        if (auto* player = FirstPersonPlayer::of(object())) camera = player->playerCamera;
}

void Weapon::onFrame() {
    finishReloadIfDue();
    showScope(scoped); // also after a scripted write of scoped
    // A held control asks every frame, and fire itself refuses until the weapon is ready.
    if (controlHeld()) fire();
}

// A rifle put away, or the weapon holder hidden, takes its scope off the view.
void Weapon::onDisabled() {
    // scoped itself stays set, so onFrame shows the scope again once the weapon is back.
    if (scoped) showScope(false);
}

void Weapon::inspect(Inspector& in) {
    in.field("available", available);
    in.field("camera", camera);
    in.field("range", range);
    in.field("bulletLayers", bulletLayers);
    in.field("fireInterval", fireInterval);
    in.field("magazineSize", magazineSize);
    in.field("rounds", rounds);
    in.field("reloadSeconds", reloadSeconds);
    in.field("scoped", scoped);
    in.field("fireControl", fireControl);
    in.field("shotsFired", shotsFired);
    in.field("scopedFieldOfView", scopedFieldOfView);
    in.field("scopeZoomLimit", scopeZoomLimit);
    in.operation("fire", [this] { fire(); });
    in.operation("reload", [this] { reload(); });
    in.operation("toggleScope", [this] { setScoped(!scoped); });
}

} // namespace sr
