/*
 * Reads the levels file into LevelsData and checks it on the way. One function per record type
 * turns a DataNode into a struct, bounding each number and failing on the node at fault so that
 * the message can point to it. readLevels ties them together and finishes with a check that spans
 * the whole document. Parsing from text, loading from disk and checking a file all pass through
 * readLevels, so they apply the same rules. The engine keeps the loaded result as a service, which
 * authoredLevels hands out.
 */
#include "scenes/level_content_data.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/text/data_file.h"
#include "scenes/level_content.h"

namespace sr {

namespace {

const char* kLevelsFile = "levels.json";
const char* kLabel = "levels data";

// Bounds of the authored numbers: generous, but far inside what the physics
// grid, the navigation and int conversions handle exactly.
constexpr float kFarthest = 100000;    // any coordinate, relative or absolute
constexpr float kLargest = 10000;      // a block's size along one axis
constexpr float kFastest = 1000;       // units per second
constexpr float kWidest = 100000;      // distances and thresholds
constexpr float kTurns = 3600;         // degrees of yaw either way
constexpr float kFastestBullet = 100000;
constexpr float kLongestLevel = 86400; // seconds: a day
// The slow-motion bullet reaches any zombie from the perch within this much
// game time; a slower one leaves the world at a tenth of its speed too long.
constexpr float kLongestFlight = 3;
constexpr int kMostHits = 3;

// The count is checked before the indexing, which relies on fail not returning.
glm::vec3 triple(const DataNode& v, float low, float high) {
    const auto xyz = v.list();
    if (xyz.size() != 3) v.fail("must be three numbers");
    return {xyz[0].real(low, high), xyz[1].real(low, high), xyz[2].real(low, high)};
}

glm::vec3 asPoint(const DataNode& v) { return triple(v, -kFarthest, kFarthest); }
glm::vec3 asSize(const DataNode& v) { return triple(v, 0, kLargest); }

std::vector<glm::vec3> points(const DataNode& list) {
    std::vector<glm::vec3> out;
    for (const auto& v : list.list()) out.push_back(asPoint(v));
    return out;
}

CivilianData civilian(const DataNode& c) {
    CivilianData out;
    const auto behaviour = c["behaviour"];
    const auto name = behaviour.text();
    // These names select the behaviour script that addCivilian attaches, so the two places must
    // agree on what each kind means.
    if (name == "PlayerFlee") out.kind = CivilianKind::Flees;
    else if (name == "PlayerFlee2") out.kind = CivilianKind::Stands;
    else behaviour.fail("must be PlayerFlee or PlayerFlee2, not \"" + name + "\"");
    out.position = asPoint(c["position"]);
    // A standing civilian needs no goal in the file. Using the start position still gives the
    // intro flight's last viewpoint a place, 9 units above the civilian.
    out.goal = out.kind == CivilianKind::Flees ? asPoint(c["goal"]) : out.position;
    // The struct's own default is passed as the fallback, so a missing key leaves the field as
    // CivilianData declares it.
    out.speed = c.real("speed", 0, kFastest, out.speed);
    out.distanceRun = c.real("distanceRun", 0, kWidest, out.distanceRun);
    out.distanceThreshold = c.real("distanceThreshold", 0, kWidest, out.distanceThreshold);
    return out;
}

ZombieData zombie(const DataNode& z) {
    ZombieData out;
    out.position = asPoint(z["position"]);
    // Hits and speed are required of each zombie; the three thresholds below fall back to the
    // defaults in ZombieData.
    out.maxHits = z["maxHits"].integer(1, kMostHits);
    out.speed = z["speed"].real(0, kFastest);
    out.distanceThreshold = z.real("distanceThreshold", 0, kWidest, out.distanceThreshold);
    out.runThreshold = z.real("runThreshold", 0, kWidest, out.runThreshold);
    out.attackThreshold = z.real("attackThreshold", 0, kWidest, out.attackThreshold);
    return out;
}

SceneryBlock block(const DataNode& b) {
    SceneryBlock out;
    out.name = b["name"].text();
    const auto kind = b["kind"];
    out.kind = kind.text();
    // "perch" is refused although the level builder knows that kind, because addLevel makes the
    // perch block itself from the level's perch point.
    if (out.kind != "building" && out.kind != "wall" && out.kind != "car")
        kind.fail("(scenery \"" + out.name + "\") must be building, wall or car, not \"" + out.kind + "\"");
    out.position = asPoint(b["position"]);
    out.size = asSize(b["size"]);
    out.yaw = b.real("yaw", -kTurns, kTurns, 0);
    return out;
}

PropData prop(const DataNode& p) {
    PropData out;
    const auto kind = p["kind"];
    out.kind = kind.text();
    out.name = p["name"].text();
    // The kind decides which other keys are read; keys that belong to a different kind are ignored
    // here. A new kind needs a branch in this chain, or the file is rejected.
    if (out.kind == "patrol" || out.kind == "drone") {
        const auto route = p["points"];
        out.points = points(route);
        if (out.points.size() < 2) route.fail("(prop \"" + out.name + "\") needs at least two points");
        out.speed = p.real("speed", 0, kFastest, out.speed);
        // An index into the points, counted from 0: with four points it may be 0 to 3, and it is
        // the first when left out. The size check above comes first, so the upper bound is at
        // least 1.
        out.flashAt = p.integer("flashAt", 0, static_cast<int>(out.points.size()) - 1, 0);
    } else if (out.kind == "lift" || out.kind == "streetLight" || out.kind == "beacon") {
        out.position = asPoint(p["position"]);
    } else if (out.kind == "walker") {
        out.position = asPoint(p["position"]);
        out.speed = p.real("speed", 0, kFastest, out.speed);
    } else if (out.kind == "climbEdge") {
        out.position = asPoint(p["position"]);
        out.edge = asPoint(p["edge"]);
    } else {
        kind.fail("(prop \"" + out.name + "\") is an unknown kind \"" + out.kind + "\"");
    }
    return out;
}

// The expected number comes from the record's place in the list, so a gap, a duplicate or a swap
// fails at the first record out of step: the third record must say 3.
LevelData level(const DataNode& l, int expected) {
    LevelData out;
    const auto number = l["level"];
    out.level = number.integer(1, kLevelCount);
    if (out.level != expected) number.fail("must be " + std::to_string(expected) + ": levels come in order");
    out.name = l["name"].text();
    out.levelTime = l["levelTime"].real(0, kLongestLevel);
    out.objective = l["objective"].text();
    out.origin = asPoint(l["origin"]);
    out.perch = asPoint(l["perch"]);
    for (const auto& b : l["scenery"].list()) out.scenery.push_back(block(b));
    out.civilian = civilian(l["civilian"]);
    const auto zombies = l["zombies"];
    for (const auto& z : zombies.list()) out.zombies.push_back(zombie(z));
    // The failure is raised on the list's own node, since an empty list has no entry to point to.
    if (out.zombies.empty()) zombies.fail("needs at least one zombie");
    if (l.has("props"))
        for (const auto& p : l["props"].list()) out.props.push_back(prop(p));
    return out;
}

// Lets messages print 3 as "3", where std::to_string would give "3.000000". Text beyond 31
// characters is cut off by snprintf.
std::string shown(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Perch and zombies are both relative to the level's origin, so the origin does not enter into the
// distance. At a speed of 40 the bullet covers 120 units in the 3 seconds allowed, and a zombie
// 130 away fails the file. The message counts levels and zombies from 0, so level 1 appears as
// /levels/0.
void checkBulletReach(const DataNode& speed, const LevelsData& data) {
    for (std::size_t n = 0; n < data.levels.size(); ++n)
        for (std::size_t z = 0; z < data.levels[n].zombies.size(); ++z) {
            const float distance = glm::distance(data.levels[n].perch, data.levels[n].zombies[z].position);
            // Written as a negated comparison so that a distance that is not a number fails too.
            if (!(distance <= data.bulletSpeed * kLongestFlight))
                speed.fail("must bring the bullet from the perch to every zombie within " + shown("%g", kLongestFlight) +
                           " seconds, not " + shown("%g", data.bulletSpeed) + " (/levels/" + std::to_string(n) + "/zombies/" +
                           std::to_string(z) + " is " + shown("%.1f", distance) + " away)");
        }
}

LevelsData readLevels(const std::string& source, const std::string& file, std::string& problem) {
    return readDataDocument(kLabel, source, file, problem, [](const DataNode& doc) {
        LevelsData out;
        const auto speed = doc["bulletSpeed"];
        out.bulletSpeed = speed.real(0, kFastestBullet);
        out.groanClip = doc["groanClip"].text();
        out.dieClip = doc["dieClip"].text();
        const auto levels = doc["levels"];
        // The list's size before the push gives the expected number: with two levels read, the
        // next must be 3.
        for (const auto& l : levels.list()) out.levels.push_back(level(l, static_cast<int>(out.levels.size()) + 1));
        if (out.levels.size() != static_cast<std::size_t>(kLevelCount))
            levels.fail("must hold all " + std::to_string(kLevelCount) + " levels, not " + std::to_string(out.levels.size()));
        // Runs last because it needs the perch and zombies of each level, yet it blames the speed
        // node, the one value they all share.
        checkBulletReach(speed, out);
        return out;
    });
}

} // namespace

// The problem is logged and the data returned either way, so a caller learns of a failure from the
// log.
LevelsData parseLevelsData(const std::string& source, Log& log, const std::string& file) {
    std::string problem;
    auto data = readLevels(source, file, problem);
    if (!problem.empty()) log.error(problem);
    return data;
}

// The path comes from the current engine, not from an argument, so one must exist before this is
// called.
LevelsData loadLevelsData(Log& log) {
    std::string problem;
    auto data = readDataFile(kLabel, Engine::current().dataFile(kLevelsFile), problem, readLevels);
    if (!problem.empty()) log.error(problem);
    return data;
}

// Hands the problem back to the caller instead of logging it.
std::optional<std::string> levelsFileProblem(const std::string& path) { return dataFileProblem(kLabel, path, readLevels); }

namespace {
// Gives the engine a type to hold as a service; the file is read in the constructor, when the
// service is created.
struct AuthoredLevels {
    explicit AuthoredLevels(Engine& engine) : data(loadLevelsData(engine.log())) {}
    LevelsData data;
};
} // namespace

// Callers share this one copy by reference; playedLevels copies the list before adding the
// challenge, which keeps the authored set unchanged.
const LevelsData& authoredLevels(Engine& engine) { return engine.service<AuthoredLevels>().data; }

} // namespace sr
