/*
 * Builds a level from a week's name and a candidate number, and turns a level into text and a
 * short hash. One set of dice, seeded from both, is passed by reference through the helpers, so an
 * added or moved draw can change what comes after it. The helpers place things in the route's own
 * frame, which is turned to a random bearing. The hash is taken over the text record, so it
 * changes with the fields written there.
 */
#include "scenes/challenge_level.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "scenes/seeded_dice.h"
#include "state/weekly_challenge.h"

namespace sr {

namespace {

constexpr float kLevelSpacing = 200.0f; // beside the ten levels along x
// Sixteen compass bearings, sines written out: no libm call, whose last bit
// may differ between machines, decides a level.
constexpr int kBearings = 16;
constexpr float kBearingDegrees = 22.5f;
constexpr float kSine[kBearings] = {0.0f,  0.38268343f,  0.70710678f,  0.92387953f,  1.0f,  0.92387953f,
                                    0.70710678f,  0.38268343f,  0.0f, -0.38268343f, -0.70710678f, -0.92387953f,
                                    -1.0f, -0.92387953f, -0.70710678f, -0.38268343f};

struct Bearing {
    int index = 0;
    // The cosine is the sine a quarter turn on, four of the sixteen steps. Index 0 points along z,
    // and index 2, at 45 degrees, gives 0.707 for both x and z.
    glm::vec3 direction() const { return {kSine[index], 0, kSine[(index + 4) % kBearings]}; }
    float yaw() const { return kBearingDegrees * static_cast<float>(index); } // turns a block's z onto it
    // The second modulo keeps the index in the sine table when turning back: index 2 turned by -1
    // gives -2, then 14.
    Bearing turned(int quarters) const { return {((index + 4 * quarters) % kBearings + kBearings) % kBearings}; }
};

// Places in the route's own frame: along the civilian's way (u) and across
// it toward the perch (v), turned to the level's bearing.
struct RouteFrame {
    Bearing along;
    Bearing across;
    // With along at index 0 and across at index 4, at(10, 5) is x 5, z 10.
    glm::vec3 at(float u, float v, float y = 0) const {
        return along.direction() * u + across.direction() * v + glm::vec3(0, y, 0);
    }
};

SceneryBlock block(const std::string& name, const std::string& kind, glm::vec3 at, glm::vec3 size, float yaw) {
    return {name, kind, at, size, yaw};
}

ZombieData zombie(SeededDice& dice, glm::vec3 at) {
    ZombieData z;
    z.position = at;
    const double hits = dice.unit();
    // One draw picks the toughness: 0.4 gives one hit, 0.6 gives two and 0.9 gives three.
    z.maxHits = hits < 0.5 ? 1 : hits < 0.85 ? 2 : 3;
    z.speed = dice.between(0.9f, 1.4f);
    z.distanceThreshold = dice.between(26.0f, 34.0f);
    return z;
}

// Near wave: behind a block on the perch's side, stepping out toward her.
void nearWave(SeededDice& dice, const RouteFrame& f, float route, LevelData& l, int size) {
    const float u = dice.between(-4.0f, 0.4f * route);
    const float v = dice.between(22.0f, 26.0f);
    l.scenery.push_back(block("CoverHouse", "building", f.at(u, v), {dice.between(12, 16), dice.between(5.5f, 7), 6},
                              f.along.yaw()));
    for (int n = 0; n < size; ++n) l.zombies.push_back(zombie(dice, f.at(u + dice.between(-2, 2), dice.between(13, 17))));
}

// Far wave: across the route in the open, seen from the perch.
void farWave(SeededDice& dice, const RouteFrame& f, float route, LevelData& l, int size) {
    // Negative v is the side away from the perch, so she passes between this wave and the rifle.
    // The car stands farther out than the zombies, at -30 against -22 to -14, and does not hide
    // them from the perch.
    const float u = dice.between(-6.0f, 0.5f * route);
    l.scenery.push_back(block("FarCar", "car", f.at(u, -30), {4.5f, 1.5f, 2}, dice.between(0, 360)));
    for (int n = 0; n < size; ++n)
        l.zombies.push_back(zombie(dice, f.at(u + dice.between(-3, 3), dice.between(-22, -14))));
}

// Late wave: behind her start, the farthest from her goal.
void lateWave(SeededDice& dice, const RouteFrame& f, LevelData& l, int size) {
    l.scenery.push_back(block("BackWall", "wall", f.at(-30, 0), {24, 1.5f, 0.5f}, f.across.yaw()));
    for (int n = 0; n < size; ++n)
        l.zombies.push_back(zombie(dice, f.at(dice.between(-22, -14), dice.between(-6, 6))));
}

// An armoured truck looping between the perch and the near wave.
PropData patrol(SeededDice& dice, const RouteFrame& f, float route) {
    PropData p;
    p.kind = "patrol";
    p.name = "Patrol";
    const float v = dice.between(32, 38);
    // A long, narrow loop, 4 wide. With v 34 and a route of 26 its corners lie at u -15 and 36, v
    // 34 and 38. The near wave reaches v 26 at most and the perch starts at 58, so the truck
    // crosses the line of fire.
    p.points = {f.at(-15, v), f.at(route + 10, v), f.at(route + 10, v + 4), f.at(-15, v + 4)};
    p.speed = dice.between(5, 9);
    p.flashAt = 1;
    return p;
}

// Three plain numbers in braces become a JSON array, not an object.
nlohmann::json xyz(const glm::vec3& v) { return {v.x, v.y, v.z}; }

} // namespace

LevelData generateChallengeLevel(const std::string& week, int candidate) {
    // The candidate is part of the seed text, so one week can offer several different levels to
    // choose from.
    SeededDice dice(week + "#" + std::to_string(candidate));
    LevelData l;
    l.level = kChallengeLevel;
    l.name = "Weekly" + week;
    l.origin = {kLevelSpacing * kLevelCount, 0, 0};
    const Bearing bearing{dice.whole(0, kBearings - 1)};
    // Even odds put the perch on one side of her way or the other; whatever is placed by v
    // follows.
    const RouteFrame f{bearing, bearing.turned(dice.chance(0.5) ? 1 : -1)};
    const float route = dice.between(24, 30);

    l.civilian.position = {0, 0, 0};
    l.civilian.goal = f.at(route, 0);
    l.civilian.speed = dice.between(1.0f, 1.3f);
    l.scenery.push_back(block("Shelter", "building", f.at(route + 6, 0), {dice.between(10, 12), dice.between(5, 6), 8},
                              bearing.yaw()));
    // Opposite the middle of the route, up to 10 either way along it, and raised 9 to 16.
    l.perch = f.at(route / 2 + dice.between(-10, 10), dice.between(58, 66), dice.between(9, 16));

    const int zombies = dice.whole(4, 8);
    // Six or more zombies bring a late wave without a draw, since the chance is rolled only for
    // four or five.
    const bool late = zombies >= 6 || dice.chance(0.3);
    const int lateSize = late ? dice.whole(1, 2) : 0;
    // The odd one goes to the near wave: 7 zombies with 2 late give 3 near and 2 far. Even 4 with
    // 2 late leave 1 near, so the list is not empty and its front is a near-wave zombie, because
    // that wave is added first.
    const int nearSize = (zombies - lateSize + 1) / 2;
    nearWave(dice, f, route, l, nearSize);
    // The far wave takes what is left, so the three sizes add up to the number named in the
    // objective.
    farWave(dice, f, route, l, zombies - lateSize - nearSize);
    if (late) lateWave(dice, f, l, lateSize);
    if (dice.chance(0.6)) l.props.push_back(patrol(dice, f, route));
    // The zombie she watches closes inside her catch distance before it stops to attack.
    l.zombies.front().attackThreshold = 1.7f;

    l.levelTime = static_cast<float>(5 * dice.whole(5, 7)); // 25 to 35 s
    l.objective = "This week's challenge: a loaned rifle, one survivor, " + std::to_string(zombies) +
                  " zombies. Keep her alive.";
    return l;
}

std::string levelRecordText(const LevelData& l) {
    // Made as arrays from the start, so an empty list is written as [] and not as null.
    nlohmann::json scenery = nlohmann::json::array(), zombies = nlohmann::json::array(), props = nlohmann::json::array();
    for (const auto& b : l.scenery)
        scenery.push_back({{"name", b.name}, {"kind", b.kind}, {"position", xyz(b.position)}, {"size", xyz(b.size)}, {"yaw", b.yaw}});
    for (const auto& z : l.zombies)
        zombies.push_back({{"position", xyz(z.position)}, {"maxHits", z.maxHits}, {"speed", z.speed},
                           {"distanceThreshold", z.distanceThreshold}, {"runThreshold", z.runThreshold},
                           {"attackThreshold", z.attackThreshold}});
    for (const auto& p : l.props) {
        nlohmann::json points = nlohmann::json::array();
        for (const auto& point : p.points) points.push_back(xyz(point));
        props.push_back({{"kind", p.kind}, {"name", p.name}, {"position", xyz(p.position)}, {"points", points},
                         {"speed", p.speed}, {"flashAt", p.flashAt}, {"edge", xyz(p.edge)}});
    }
    const auto& c = l.civilian;
    // The library keeps object keys sorted, so the order of the fields here does not affect the
    // text. Renaming, adding or dropping one does, and with it the hash. The lists keep their
    // order, so the same zombies in another order make a different record.
    const nlohmann::json record = {
        {"level", l.level}, {"name", l.name}, {"levelTime", l.levelTime}, {"objective", l.objective},
        {"origin", xyz(l.origin)}, {"perch", xyz(l.perch)}, {"scenery", scenery}, {"zombies", zombies}, {"props", props},
        {"civilian", {{"behaviour", c.kind == CivilianKind::Flees ? "PlayerFlee" : "PlayerFlee2"}, {"position", xyz(c.position)},
                      {"goal", xyz(c.goal)}, {"speed", c.speed}, {"distanceRun", c.distanceRun},
                      {"distanceThreshold", c.distanceThreshold}}}};
    return record.dump();
}

std::string levelHash(const LevelData& level) {
    // Sixteen hex digits and the terminator. Zero padding keeps the length fixed: a hash of 255
    // reads 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(textHash(levelRecordText(level))));
    return text;
}

} // namespace sr
