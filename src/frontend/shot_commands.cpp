/*
 * Registers two commands that fire the player's weapon, one as it is already aimed and one at a
 * character's head or body. Both wait until the weapon can fire, treat a shot that does not go off
 * as a scenario failure, and then run one frame so that later commands see the result.
 */
#include "frontend/shot_commands.h"

#include "characters/zombie_ai.h"
#include "frontend/marksman.h"

namespace sr {

namespace {

// Long enough for a reload in slow motion; a paused world never gets there.
constexpr long kReadyFrames = 20000;

// Gives the frames a chance to finish a reload or cycle before the shot, up to kReadyFrames.
Weapon& readyWeapon(ScenarioContext& ctx) {
    Weapon* weapon = playerWeapon(ctx.engine);
    if (!weapon) throw ScenarioFailure{"the player has no weapon"};
    ctx.runUntil([&] { return weapon->canFire(); }, kReadyFrames, "the weapon being ready to fire");
    return *weapon;
}

// "civilian" and "zombie" are taken before the path lookup, so an object with either name cannot
// be reached by it. The zombie is the nearest living one to the weapon, measured when the command
// runs.
SceneObject& character(ScenarioContext& ctx, const std::string& name, const Weapon& weapon) {
    if (name == "civilian") {
        if (auto* civilian = ctx.engine.findWithTag("CivilianMain")) return *civilian;
        throw ScenarioFailure{"no civilian tagged CivilianMain"};
    }
    if (name == "zombie") {
        if (auto* zombie = nearestLiveZombie(ctx.engine, weapon.object().position())) return zombie->object();
        throw ScenarioFailure{"no living zombie"};
    }
    return ctx.object(name);
}

std::optional<std::string> checkShoot(const ScenarioLine& line) {
    if (auto r = needWords(line, 2, 2)) return r;
    if (line.words[1] != "head" && line.words[1] != "body") return "expects head or body, got \"" + line.words[1] + "\"";
    return std::nullopt;
}

void shoot(ScenarioContext& ctx, const ScenarioLine& line) {
    Weapon& weapon = readyWeapon(ctx);
    // Anything but "head" means the body, which holds because checkShoot admits just those two
    // words.
    const HitZone zone = line.words[1] == "head" ? HitZone::Head : HitZone::Body;
    SceneObject& target = character(ctx, line.words[0], weapon);
    const Collider* collider = hitCollider(target, zone);
    if (!collider) throw ScenarioFailure{"\"" + target.name() + "\" has no " + line.words[1] + " collider"};
    if (!weapon.fireAt(aimPoint(*collider))) throw ScenarioFailure{"the weapon did not fire"};
    ctx.frames(1);
}

void fire(ScenarioContext& ctx, const ScenarioLine&) {
    if (!readyWeapon(ctx).fire()) throw ScenarioFailure{"the weapon did not fire"};
    ctx.frames(1);
}

} // namespace

void addShotCommands(ScenarioCommands& commands) {
    commands["fire"] = {"fire", [](const ScenarioLine& l) { return needWords(l, 0, 0); }, fire};
    commands["shoot"] = {"shoot OBJECT|zombie|civilian head|body", checkShoot, shoot};
}

} // namespace sr
