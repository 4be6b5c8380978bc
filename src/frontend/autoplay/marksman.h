#pragma once
// The built-in marksman: plays a level of the play scene the way a player
// would, through the real screens (main menu, weapon screen, level selection,
// intro, briefing OK button) and the real weapon: it aims at the zombie
// nearest the civilian, at the head when the line of fire is clear, else at
// the body, and presses the fire control when the weapon is ready and the
// control lets it (trigger.h).
// The scenario runner's shoot command uses its aiming helpers.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/fpkit/weapon.h"
#include "platform/physics/collider.h"

namespace sr {

class ZombieAI;

enum class HitZone { Head, Body };

// A character's collider for the zone: a zombie's "HeadShot" or "Zombie"
// collider, a civilian's "Civilian" collider (either zone); the object
// itself counts when it is such a collider. Null when there is none.
Collider* hitCollider(SceneObject& character, HitZone zone);
// The point a shot at the collider aims at: the middle of its volume.
glm::vec3 aimPoint(const Collider& collider);
// A point of the collider that a shot from the weapon would strike first;
// none when something else stands in the way of every point tried.
std::optional<glm::vec3> clearAim(Engine& engine, const Weapon& weapon, const Collider& collider);
// The living zombie nearest the point; null when all are dead.
ZombieAI* nearestLiveZombie(Engine& engine, const glm::vec3& point);

// Whether the marksman shoots, holds fire and watches the level play out, or
// shoots only the zombie the civilian watches.
enum class Trigger { Shoot, HoldFire, WatchedOnly };

// What the marksman saw of a level. Times are scaled seconds after the
// intro's hand-over, when the countdown starts.
struct LevelResult {
    int level = 0;
    bool completed = false;
    int zombiesKilled = 0;
    int coins = 0;        // "score" earned in the level
    double gameTime = 0;  // scaled seconds from the level's load to its result panel
    int shots = 0;        // rounds fired
    std::vector<double> killTimes;
    std::optional<double> firstCatch;   // the civilian's death by a catch
    std::optional<double> bulletFlight; // the slow-motion bullet, launch to strike
    std::string watched;                // the zombie the civilian watches
};

// "level N: completed, zombies killed K, coins C, game time T s"
std::string summaryLine(const LevelResult& result);

class Marksman {
public:
    explicit Marksman(Engine& engine) : engine_(engine) {}
    // Plays one level once the game has booted: from the main menu through the
    // weapon screen and level selection into the level (the weekly challenge,
    // kChallengeLevel, through its own button), and back to the menu through
    // the result panel's menu button.
    LevelResult play(int level, Trigger trigger = Trigger::Shoot);

private:
    // Runs frames until done holds; throws once the level's frame budget is spent.
    void waitFor(const std::function<bool()>& done, const std::string& what);
    void click(SceneObject* button, const std::string& what);
    void pressOn(const char* scene, const std::string& button);
    void goToLevel(int level);
    void takeShot(Trigger trigger);

    Engine& engine_;
    long framesLeft_ = 0;
};

} // namespace sr
