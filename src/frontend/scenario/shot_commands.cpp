#include "frontend/scenario/shot_commands.h"

#include "characters/zombie_ai.h"
#include "frontend/autoplay/autoplay.h"
#include "frontend/scenario/argument_checks.h"

namespace sr {

namespace {

// Long enough for a reload in slow motion; a paused world never gets there.
constexpr long kReadyFrames = 20000;

// Waits for the rifle to cycle or reload, as a finger on the trigger would;
// whether the fire control lets the shot through is the game's business.
Weapon& loadedWeapon(ScenarioContext& ctx) {
    Weapon* weapon = playerWeapon(ctx.engine);
    if (!weapon) throw ScenarioFailure{"the player has no weapon"};
    ctx.runUntil([&] { return weapon->loaded(); }, kReadyFrames, "the weapon being ready to fire");
    return *weapon;
}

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

void aimAtTarget(ScenarioContext& ctx, const ScenarioLine& line, Weapon& weapon) {
    const HitZone zone = line.words[1] == "head" ? HitZone::Head : HitZone::Body;
    SceneObject& target = character(ctx, line.words[0], weapon);
    const Collider* collider = hitCollider(target, zone);
    if (!collider) throw ScenarioFailure{"\"" + target.name() + "\" has no " + line.words[1] + " collider"};
    weapon.aimAt(aimPoint(*collider));
}

// Presses the fire control like a player; a refused press fires nothing and
// leaves the rounds as they were, which the scenario can check.
void shoot(ScenarioContext& ctx, const ScenarioLine& line) {
    Weapon& weapon = loadedWeapon(ctx);
    aimAtTarget(ctx, line, weapon);
    pressFireControl(weapon);
    ctx.frames(1);
}

// Aims as shoot does and fires nothing: a view on a character.
void aim(ScenarioContext& ctx, const ScenarioLine& line) {
    Weapon* weapon = playerWeapon(ctx.engine);
    if (!weapon) throw ScenarioFailure{"the player has no weapon"};
    aimAtTarget(ctx, line, *weapon);
    ctx.frames(1);
}

void fire(ScenarioContext& ctx, const ScenarioLine&) {
    pressFireControl(loadedWeapon(ctx));
    ctx.frames(1);
}

} // namespace

void addShotCommands(ScenarioCommands& commands) {
    commands["fire"] = {"fire", words(0, 0), fire};
    commands["shoot"] = {"shoot OBJECT|zombie|civilian head|body", checkShoot, shoot};
    commands["aim"] = {"aim OBJECT|zombie|civilian head|body", checkShoot, aim};
}

} // namespace sr
