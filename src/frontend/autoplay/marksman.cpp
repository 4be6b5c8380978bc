/*
 * Plays a level from the main menu to its result panel by pressing on-screen controls and stepping
 * the engine itself. play leads: goToLevel clicks through the menus, waitFor steps frames until a
 * condition holds, and between frames LevelWatch notes shots, kills and catches before takeShot
 * aims and fires. All waits of one play draw on a single frame budget, and a wait or click that
 * fails throws, which play reports as a level not completed.
 */
#include "frontend/autoplay/marksman.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

#include "characters/zombie_ai.h"
#include "frontend/autoplay/fire_control_presser.h"
#include "frontend/replay/replay.h"
#include "level/objective_handler.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/fpkit/player.h"
#include "platform/physics/raycast.h"
#include "platform/ui/button_widget.h"
#include "shot/move_forward.h"
#include "shot/zombie_kill.h"
#include "state/game_manager.h"
#include "state/coins.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"

namespace sr {

namespace {

// Far more than any level's countdown; only a stuck level runs out of it.
constexpr long kFramesPerLevel = 400000;
// How far toward its rim an aim point may sit, as a share of the volume's inner radius.
constexpr float kRimShare = 0.8f;

bool shown(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

int liveScore(Engine& engine) { return coins::balance(engine.prefs()); }

// The civilians watch the first body collider the tag lookup returns.
const SceneObject* watchedZombie(Engine& engine) {
    const auto* body = engine.findWithTag("Zombie");
    // The tag sits on a part, so its parent stands for the whole zombie; takeShot compares this
    // pointer with each zombie's object.
    return body ? body->parent() : nullptr;
}

int deadZombies(Engine& engine) {
    const auto zombies = engine.findBehaviours<ZombieAI>();
    return static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](ZombieAI* z) { return z->dead(); }));
}

const char* zoneTag(HitZone zone) { return zone == HitZone::Head ? "HeadShot" : "Zombie"; }

// Searches depth first, an object before its children. A tagged object whose collider is absent or
// does not participate is passed over, and its children are still searched.
Collider* findCollider(SceneObject& object, HitZone zone) {
    // An object tagged as a civilian matches whichever zone is asked for.
    if (object.tag() == zoneTag(zone) || object.tag() == "Civilian")
        if (auto* collider = object.get<Collider>(); collider && collider->participates()) return collider;
    for (auto* child : object.children())
        if (auto* found = findCollider(*child, zone)) return found;
    return nullptr;
}

// Notes, frame by frame, what the level report prints.
class LevelWatch {
public:
    // Writes straight into the caller's result, which must outlive the watch; play declares it
    // first for that reason.
    LevelWatch(Engine& engine, LevelResult& result) : engine_(engine), result_(result) {}

    void handedOver() {
        // Time zero for the kill and catch times, so the intro does not count toward them.
        handover_ = engine_.clock().time();
        const auto* root = watchedZombie(engine_);
        result_.watched = root ? root->name() : "none";
    }

    void look() {
        const double now = engine_.clock().time() - handover_;
        if (auto* weapon = playerWeapon(engine_)) result_.shots = weapon->shotsFired;
        // Works by count, so zombies that fall between two looks share one time: with one kill
        // noted and three dead, the same time is added twice.
        for (int dead = deadZombies(engine_); kills_ < dead; ++kills_) result_.killTimes.push_back(now);
        if (!result_.firstCatch && civilianDead()) result_.firstCatch = now;
        if (auto* bullet = engine_.findBehaviour<MoveForward>()) {
            if (!launched_) launched_ = now;
            // Keeps the first flight only, from the first look that finds a bullet to the first
            // that finds one with pause unset. If both happen in the same look, the flight is 0.
            if (!bullet->pause && !result_.bulletFlight) result_.bulletFlight = now - *launched_;
        }
    }

private:
    // Dead by a catch: the marksman never shoots her.
    bool civilianDead() const {
        const auto* civilian = engine_.findWithTag("CivilianMain");
        const auto* anim = civilian ? civilian->get<Animator>() : nullptr;
        return anim && (anim->getBool("dead") || anim->getBool("death"));
    }

    Engine& engine_;
    LevelResult& result_;
    double handover_ = 0;
    int kills_ = 0;
    std::optional<double> launched_;
};

} // namespace

Collider* hitCollider(SceneObject& character, HitZone zone) { return findCollider(character, zone); }

glm::vec3 aimPoint(const Collider& collider) { return collider.worldShape().middle(); }

// Returns a point at which a ray from the weapon's camera, limited to its range and bullet layers,
// reports this very collider; anything else it reports counts as blocking the shot. None when no
// tried point passes or the weapon has no camera.
std::optional<glm::vec3> clearAim(Engine& engine, const Weapon& weapon, const Collider& collider) {
    const SceneObject* eye = weapon.camera.tryGet();
    if (!eye) return std::nullopt;
    const auto strikes = [&](const glm::vec3& point) {
        const auto hit = raycast(engine, {eye->position(), point - eye->position()}, weapon.range,
                                 static_cast<LayerMask>(weapon.bulletLayers));
        return hit && hit->collider.tryGet() == &collider;
    };
    // The middle first, then the rims as seen from the eye: over a shoulder
    // or past an arm the civilian's body hides.
    const WorldShape shape = collider.worldShape();
    const glm::vec3 middle = shape.middle();
    const glm::vec3 sight = glm::normalize(middle - eye->position());
    glm::vec3 across = glm::cross(sight, glm::vec3(0, 1, 0));
    // Looking straight up or down makes the cross product vanish, and normalizing a zero vector
    // gives no usable direction, so the x axis steps in.
    across = glm::dot(across, across) > 1e-6f ? glm::normalize(across) : glm::vec3(1, 0, 0);
    const glm::vec3 upward = glm::normalize(glm::cross(across, sight));
    // Stays short of the rim so that an aim point still lies inside the volume: an inner radius of
    // 0.25 gives a reach of 0.2.
    const float reach = kRimShare * shape.innerRadius();
    if (strikes(middle)) return middle;
    std::vector<glm::vec3> centres{middle};
    // A round shape adds two more centres, so at most 1 + 3 * 4 = 13 rays are cast for it and 5
    // for other kinds.
    if (shape.kind == WorldShape::Kind::Round) centres.insert(centres.end(), {shape.a, shape.b});
    for (const auto& centre : centres)
        for (const glm::vec3& offset : {upward, -upward, across, -across})
            if (const glm::vec3 point = centre + offset * reach; strikes(point)) return point;
    return std::nullopt;
}

ZombieAI* nearestLiveZombie(Engine& engine, const glm::vec3& point) {
    ZombieAI* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (auto* zombie : engine.findBehaviours<ZombieAI>()) {
        if (zombie->dead()) continue;
        const float d = glm::distance(zombie->object().position(), point);
        // The strict comparison keeps the first one found among equally near zombies; with none
        // alive the result stays null.
        if (d < best) {
            best = d;
            nearest = zombie;
        }
    }
    return nearest;
}

std::string summaryLine(const LevelResult& r) {
    char time[32];
    // std::to_string would print six decimals for the time, so it is formatted apart to a tenth.
    std::snprintf(time, sizeof time, "%.1f", r.gameTime);
    return "level " + std::to_string(r.level) + ": " + (r.completed ? "completed" : "failed") + ", zombies killed " +
           std::to_string(r.zombiesKilled) + ", coins " + std::to_string(r.coins) + ", game time " + time + " s";
}

void Marksman::waitFor(const std::function<bool()>& done, const std::string& what) {
    // The condition is tested before stepping, so one that already holds costs no frame. The
    // budget is not refilled here: a long wait leaves less for the later ones.
    while (!done()) {
        if (framesLeft_-- <= 0) throw std::runtime_error(what + " did not happen");
        engine_.step();
    }
}

void Marksman::click(SceneObject* button, const std::string& what) {
    auto* widget = button ? button->get<ButtonWidget>() : nullptr;
    // A missing object, one without a button widget and a click that is turned down all end in the
    // same exception.
    if (!widget || !widget->click()) throw std::runtime_error("could not press " + what);
}

// Threat first: the zombie nearest the civilian, at the head when the line
// of fire is clear, else at the body; nothing when neither is clear. It waits
// for the fire control like a player: nothing is aimed while it is hidden.
void Marksman::takeShot(Trigger trigger) {
    Weapon* weapon = playerWeapon(engine_);
    if (!weapon || !weapon->canFire()) return;
    const SceneObject* civilian = engine_.findWithTag("CivilianMain");
    // Without a civilian, the zombies are ranked by their distance from the weapon instead.
    const glm::vec3 guarded = civilian ? civilian->position() : weapon->object().position();
    auto zombies = engine_.findBehaviours<ZombieAI>();
    const SceneObject* watched = watchedZombie(engine_);
    // The dead and those not yet woken drop out. Under WatchedOnly just the watched zombie
    // remains, and when there is none the list ends up empty.
    std::erase_if(zombies, [&](ZombieAI* z) {
        return z->dead() || !woken(*z) || (trigger == Trigger::WatchedOnly && &z->object() != watched);
    });
    std::sort(zombies.begin(), zombies.end(), [&](ZombieAI* a, ZombieAI* b) {
        return glm::distance(a->object().position(), guarded) < glm::distance(b->object().position(), guarded);
    });
    // Zombies form the outer loop, so a body shot at the nearest one is preferred to a head shot
    // at the next.
    for (auto* zombie : zombies)
        for (HitZone zone : {HitZone::Head, HitZone::Body})
            if (Collider* target = hitCollider(zombie->object(), zone))
                if (const auto point = clearAim(engine_, *weapon, *target)) {
                    weapon->aimAt(*point);
                    // At most one press per call, whether or not a round leaves; play calls again
                    // on the next frame.
                    pressFireControl(*weapon);
                    return;
                }
}

void Marksman::pressOn(const char* scene, const std::string& button) {
    // The scene must be active before the button is looked up, or the search would run in the
    // scene being left.
    waitFor([&] { return engine_.activeSceneName() == scene; }, scene);
    click(engine_.findObject(button), button + " on " + scene);
}

// Main menu, weapon screen (the rifle on show), level selection, then the
// play scene loads behind the loading panel.
void Marksman::goToLevel(int level) {
    // An earlier play that failed may have stopped in another scene, so each one begins by
    // returning to the menu.
    if (engine_.activeSceneName() != scenes::MainMenu) GameManager::Instance->ChangeScene(scenes::MainMenu);
    if (level == kChallengeLevel) {
        // The weekly challenge's button of its own, with the loaned rifle.
        pressOn(scenes::MainMenu, "WeeklyChallengeButton");
        waitFor([&] { return engine_.activeSceneName() == scenes::PlayScene && UIManager::Instance; }, "PlayScene");
        return;
    }
    pressOn(scenes::MainMenu, "PlayButton");
    pressOn(scenes::WeaponSelection, "select");
    pressOn(scenes::LevelSelection, "Level" + std::to_string(level));
    // The manager is checked along with the scene's name because play takes a reference to it
    // right afterwards.
    waitFor([&] { return engine_.activeSceneName() == scenes::PlayScene && UIManager::Instance; }, "PlayScene");
}

LevelResult Marksman::play(int level, Trigger trigger) {
    LevelResult result;
    LevelWatch watch(engine_, result);
    result.level = level;
    // Refilled for each play, so a level that got stuck takes nothing from the next.
    framesLeft_ = kFramesPerLevel;
    const int scoreBefore = liveScore(engine_);
    // Set ahead of the try block so that the handler has a start time even when the menus fail; it
    // is set again once the play scene is up, which leaves menu time out of a normal result.
    double started = engine_.clock().time();
    try {
        // A level beyond those the record opens (asked for on a fresh run, or after a failed one).
        if (level != kChallengeLevel) openLevelsUpTo(engine_, level);
        goToLevel(level);
        started = engine_.clock().time();
        auto& controller = UIManager::Instance.get();

        // The intro hides the fire control and shows it again as it ends.
        waitFor([&] { return !shown(controller.fireRef); }, "the intro");
        // Meaningful only after the control was seen hidden; on its own this wait could pass
        // before the intro had begun.
        waitFor([&] { return shown(controller.fireRef); }, "the end of the intro");
        // Called before the skip button is pressed, so the report's clock starts when the controls
        // return and not when the objective is accepted.
        watch.handedOver();
        click(engine_.findObject("SkipButton"), "the intro's skip button");
        waitFor([&] { return shown(ObjectiveHandler::Instance->OkButton); }, "the objective's OK button");
        click(ObjectiveHandler::Instance->OkButton.tryGet(), "the objective's OK button");

        waitFor([&] {
            // Looks before testing for the panels, so a kill or catch in the frame that ends the
            // level is still noted.
            watch.look();
            if (shown(controller.LevelCompletePannel) || shown(controller.LevelFailedPannel)) return true;
            if (trigger != Trigger::HoldFire) takeShot(trigger);
            return false;
        }, "the level's end");
        // Read before the menu button is pressed, because the panels belong to the scene that the
        // press leaves.
        result.completed = shown(controller.LevelCompletePannel);
        result.gameTime = engine_.clock().time() - started;
        result.zombiesKilled = deadZombies(engine_);

        auto& panel = result.completed ? controller.LevelCompletePannel.get() : controller.LevelFailedPannel.get();
        click(panel.findChild("MainMenu"), "the result panel's menu button");
        waitFor([&] { return engine_.activeSceneName() == scenes::MainMenu; }, "MainMenu");
    } catch (const std::exception& e) {
        engine_.log().error("marksman, level " + std::to_string(level) + ": " + e.what());
        // Also covers a level that was won but whose way back to the menu failed; shots and kill
        // times noted so far stay in the result.
        result.completed = false;
        result.gameTime = engine_.clock().time() - started;
    }
    // The balance carries over between levels, so the difference gives what this play alone
    // changed, after a failure too.
    result.coins = liveScore(engine_) - scoreBefore;
    return result;
}

} // namespace sr
