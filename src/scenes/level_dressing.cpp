/*
 * Computes what stands and lies around a level from its data alone, drawing its random numbers
 * from one generator per level. The level's name picks a setting, the play area's outline is
 * worked out, and a working record then collects pieces and ground patches. Ways are laid first,
 * then the fence, then the strewn things, because each new piece is tested against the ways and
 * the pieces already recorded. Changing that order, or the number of random draws, moves whatever
 * is laid afterwards.
 */
#include "scenes/level_dressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

namespace {

// Added on each side of the outline's bounding box to give the rectangle in which strewn pieces
// are tried.
constexpr float kReach = 55.0f;          // how far beyond the play area dressing is laid
constexpr float kBehindThePerch = 15.0f; // farther back than this it is never seen
constexpr float kFenceOut = 3.0f;        // fences run this far outside the margin
constexpr float kFenceLength = 4.0f;
constexpr float kWayRunOn = 25.0f; // a way runs on beyond its route's ends
// Caps the search when the free ground runs out: 26 trees get at most 780 tries, and the level
// then goes with fewer.
constexpr int kTriesPerPiece = 30;

// splitmix64: the same numbers on every machine and library.
struct Seeded {
    std::uint64_t state;
    // Keeps the top 24 bits of the mixed value, which a float holds exactly, so the result can be
    // 0 but stays below 1. The quarter turns in strew rely on that upper bound.
    float next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1ull << 24);
    }
    float in(float a, float b) { return a + (b - a) * next(); }
};

// One kind of thing strewn about: its model, how many, its size from least
// to most (x, y, z metres), its shadow as a share of its width and depth.
struct Strewn {
    const char* model;
    int count;
    glm::vec3 least, most;
    // A share of 0 gives a shadow of no size.
    float shadow = 0.0f;
    glm::vec4 tint{0.0f};
    bool squared = false; // turned by quarter turns only, as buildings and fields are
};

// None makes lay return before it records anything, so neither a patch nor a kept-clear strip
// results.
enum class Way { None, Path, Road, Gravel };

struct Setting {
    std::string_view name;
    Way route;  // along the civilian's way to her goal
    Way patrol; // along each patrol's loop
    bool fenced;
    std::vector<Strewn> strewn;
};

constexpr glm::vec4 kRust{0.45f, 0.27f, 0.16f, 0.6f};
constexpr glm::vec4 kDeadWood{0.42f, 0.36f, 0.26f, 0.55f};
constexpr glm::vec3 kAsphalt{0.3f, 0.3f, 0.31f};
constexpr glm::vec3 kGravel{0.52f, 0.5f, 0.46f};
constexpr glm::vec3 kEarth{0.5f, 0.42f, 0.3f};
constexpr glm::vec3 kRoadLine{0.85f, 0.82f, 0.7f};
constexpr float kDashEvery = 6.0f, kDashLength = 0.75f, kDashWidth = 0.08f; // metres; half sizes

// These templates have a count of 0 and would place nothing as they are; many() returns a copy
// with the count filled in.
const Strewn kTrees{"tree", 0, {4.5f, 5.5f, 4.5f}, {7.5f, 9.0f, 7.5f}, 0.38f};
const Strewn kPines{"pine", 0, {3.0f, 7.0f, 3.0f}, {4.5f, 12.0f, 4.5f}, 0.3f};
const Strewn kBushes{"bush", 0, {1.6f, 1.1f, 1.6f}, {3.0f, 1.8f, 3.0f}, 0.4f};
const Strewn kRocks{"rock", 0, {1.2f, 0.7f, 1.0f}, {3.2f, 1.8f, 2.6f}, 0.45f};
const Strewn kCrates{"crate", 0, {1.0f, 1.0f, 1.0f}, {1.6f, 1.6f, 1.6f}, 0.55f};
const Strewn kTents{"tent", 0, {4.0f, 2.6f, 5.0f}, {5.0f, 3.2f, 6.0f}, 0.0f, {}, true};

Strewn many(Strewn kind, int count) {
    kind.count = count;
    return kind;
}

// The order within each strewn list matters: earlier kinds claim ground first and later ones must
// fit around them, so large or important things belong near the front.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> all{
        {"Farmhouse", Way::Path, Way::Gravel, true,
         {many(kTrees, 26), many(kBushes, 14), {"haybale", 12, {1.5f, 1.4f, 1.4f}, {1.7f, 1.6f, 1.6f}, 0.5f},
          many(kRocks, 6)}},
        {"Scrapyard", Way::Path, Way::Gravel, true,
         {{"scrap", 16, {3.0f, 1.5f, 2.4f}, {5.0f, 2.5f, 4.0f}, 0.45f},
          {"tyres", 12, {0.9f, 0.9f, 0.9f}, {1.0f, 1.2f, 1.0f}, 0.55f},
          {"car", 8, {1.9f, 1.4f, 4.2f}, {2.1f, 1.6f, 4.7f}, 0.55f, kRust},
          {"tree", 8, {4.0f, 5.0f, 4.0f}, {6.0f, 7.0f, 6.0f}, 0.35f, kDeadWood}, many(kRocks, 8)}},
        {"FieldTent", Way::Path, Way::Gravel, false,
         {many(kTents, 7), many(kCrates, 10), many(kPines, 26), many(kRocks, 8), many(kBushes, 8)}},
        {"WaterTower", Way::Path, Way::Gravel, true,
         {many(kTrees, 18), many(kPines, 10), many(kBushes, 12), many(kRocks, 6)}},
        {"GasStation", Way::Road, Way::Road, false,
         {{"lamp", 6, {0.2f, 5.0f, 0.2f}, {0.2f, 5.0f, 0.2f}}, many(kTrees, 12), many(kBushes, 14),
          {"tyres", 5, {0.9f, 0.9f, 0.9f}, {1.0f, 1.2f, 1.0f}, 0.55f}, many(kCrates, 4),
          {"car", 4, {1.9f, 1.4f, 4.2f}, {2.1f, 1.6f, 4.7f}, 0.55f}}},
        {"Bridge", Way::Path, Way::Road, false,
         {many(kRocks, 18), many(kPines, 16), many(kTrees, 10), many(kBushes, 10)}},
        {"Cornfield", Way::Path, Way::Gravel, true,
         {{"corn", 70, {3.5f, 2.0f, 3.5f}, {4.5f, 2.5f, 4.5f}, 0.0f, {}, true},
          {"haybale", 6, {1.5f, 1.4f, 1.4f}, {1.7f, 1.6f, 1.6f}, 0.5f}, many(kTrees, 8)}},
        {"Camp", Way::Path, Way::Gravel, true,
         {many(kTents, 9), many(kCrates, 14), {"sandbags", 5, {1.0f, 1.2f, 4.0f}, {1.0f, 1.2f, 5.0f}, 0.0f, {}, true},
          many(kPines, 24), many(kRocks, 6)}},
        {"VillageSquare", Way::Road, Way::Road, true,
         {{"building", 5, {8.0f, 5.0f, 7.0f}, {11.0f, 7.0f, 9.0f}, 0.0f, {}, true},
          {"shed", 3, {6.0f, 4.0f, 7.0f}, {8.0f, 5.0f, 9.0f}, 0.0f, {}, true}, many(kTrees, 16), many(kBushes, 12),
          {"lamp", 8, {0.2f, 5.0f, 0.2f}, {0.2f, 5.0f, 0.2f}}, many(kCrates, 4)}},
        {"Checkpoint", Way::Road, Way::Road, true,
         {{"barrier_x", 7, {4.0f, 1.1f, 0.8f}, {4.0f, 1.1f, 0.8f}, 0.0f, {}, true},
          {"sandbags", 6, {1.0f, 1.2f, 4.0f}, {1.0f, 1.2f, 5.0f}, 0.0f, {}, true}, many(kCrates, 6),
          {"container", 3, {2.4f, 2.6f, 6.0f}, {2.4f, 2.6f, 6.0f}, 0.0f, {}, true}, many(kPines, 14), many(kRocks, 10)}},
    };
    return all;
}

// Matches the level's name exactly, case included. A name with no setting gets the plain one,
// which has paths and a little greenery but no fence. Both results are static, so the reference
// stays valid.
const Setting& settingOf(const LevelData& level) {
    for (const auto& s : settings())
        if (s.name == level.name) return s;
    static const Setting plain{"", Way::Path, Way::Gravel, false, {many(kTrees, 16), many(kBushes, 10), many(kRocks, 6)}};
    return plain;
}

// Positive when b lies counter-clockwise of a, taking x to the right and z upward; the outline and
// the inside test both depend on this sign.
float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// Andrew's monotone chain: the convex outline, counter-clockwise.
std::vector<glm::vec2> convexOutline(std::vector<glm::vec2> points) {
    // The chain walks the points from left to right, so they must be sorted by x, with ties
    // settled by the second coordinate.
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    // Room for both passes before the closing point is cut off.
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    // First pass, the lower side. A point that makes no left turn is dropped, and since the test
    // is <= 0 this also removes duplicates and points along a straight edge.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Second pass, back from the last point but one for the upper side. The lower bound keeps it
    // from popping the finished lower side. The corners of a 2 by 2 square plus its centre come
    // out as (0,0), (2,0), (2,2), (0,2).
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point again, so the repeated last entry goes.
    hull.resize(k - 1);
    return hull;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The clamp makes points past either end measure to that end. A segment of no length uses t =
    // 0, which avoids dividing by zero and gives the distance to a.
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Below 0 inside the outline.
float outsideBy(const std::vector<glm::vec2>& outline, glm::vec2 p) {
    // Fewer than three corners enclose nothing, so the result is then a plain distance.
    bool inside = outline.size() >= 3;
    float nearest = 1e30f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // The outline runs counter-clockwise, so an inside point is to the left of every edge and
        // one edge with it on the right settles the matter.
        if (cross(b - a, p - a) < 0) inside = false;
        nearest = std::min(nearest, distanceToSegment(p, a, b));
    }
    return inside ? -nearest : nearest;
}

// A straight strip of ground given by its centre line, against which clear measures.
struct Segment {
    glm::vec2 from, to;
    float halfWidth;
};

// The working state while one level is dressed. dressLevel fills it by position, so the order of
// the members matters, and it refers to the level's data without copying it.
struct Laying {
    const LevelData& level;
    std::vector<glm::vec2> outline;
    glm::vec2 perch, facing;
    std::vector<Segment> ways;
    std::vector<std::pair<glm::vec2, float>> taken; // where each standing piece is, and its radius
    std::vector<DressingSet> sets;
    std::vector<GroundPatch> patches;
    Seeded seeded;

    // Groups pieces into one set per pair of model and tint, starting a set at the first piece of
    // its pair. Adding a set may move the others in memory, so the iterator is taken afresh from
    // the insertion.
    void add(const std::string& model, const glm::vec4& tint, glm::vec2 at, float yaw, glm::vec3 size, glm::vec2 shadow) {
        auto set = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.model == model && s.tint == tint; });
        if (set == sets.end()) set = sets.insert(sets.end(), DressingSet{model, tint, {}});
        // Size applies first, in the model's own axes, then the turn, then the move. Scaling after
        // the turn would skew any piece not set square.
        const glm::mat4 place = glm::scale(
            glm::rotate(glm::translate(glm::mat4(1.0f), {at.x, 0.0f, at.y}), yaw, glm::vec3(0, 1, 0)), size);
        set->pieces.push_back({place, shadow});
    }

    // Tells whether a circle of this radius may stand here. The margin counts from the circle's
    // edge, so a piece of radius 4 needs its centre at least 10 metres outside the outline.
    bool clear(glm::vec2 at, float radius) const {
        if (outsideBy(outline, at) < kPlayAreaMargin + radius) return false;
        if (glm::dot(at - perch, facing) < -kBehindThePerch) return false;
        // Leaves a metre between a piece and the edge of a way: beside a 7 metre road, a piece of
        // radius 1 stays 5.5 metres from the centre line.
        for (const auto& w : ways)
            if (distanceToSegment(at, w.from, w.to) < w.halfWidth + radius + 1.0f) return false;
        for (const auto& [where, r] : taken)
            if (glm::distance(where, at) < r + radius) return false;
        return true;
    }

    // Lays a straight strip and records it as ground to keep clear. Stretches under a metre are
    // skipped, which also keeps normalize from a zero vector.
    void lay(Way way, glm::vec2 from, glm::vec2 to, float width) {
        if (way == Way::None || glm::distance(from, to) < 1.0f) return;
        const glm::vec2 along = glm::normalize(to - from);
        from -= along * kWayRunOn;
        to += along * kWayRunOn;
        const glm::vec2 across{along.y, -along.x};
        // Measured after the run-on is added at both ends, so a 20 metre route gives a 70 metre
        // strip.
        const float length = glm::distance(from, to);
        const glm::vec3 surface = way == Way::Road ? kAsphalt : way == Way::Gravel ? kGravel : kEarth;
        patches.push_back({(from + to) * 0.5f, across * (width * 0.5f), along * (length * 0.5f), surface});
        // Dashes sit at 3, 9, 15 metres and so on, so a 70 metre road gets 12. They are added
        // after the road's own patch.
        if (way == Way::Road)
            for (float s = kDashEvery * 0.5f; s < length; s += kDashEvery)
                patches.push_back({from + along * s, across * kDashWidth, along * kDashLength, kRoadLine});
        // Stores the lengthened ends, so pieces keep off the run-on as well.
        ways.push_back({from, to, width * 0.5f});
    }

    // Tries random spots until the count is reached or the tries run out. Each try takes the same
    // five draws, whether or not its spot is accepted.
    void strew(const Strewn& kind, glm::vec2 low, glm::vec2 high) {
        for (int placed = 0, tries = 0; placed < kind.count && tries < kind.count * kTriesPerPiece; ++tries) {
            // Braces fix the order of evaluation, x before z; with parentheses the order would be
            // up to the compiler and the layout could differ between builds.
            const glm::vec2 at{seeded.in(low.x, high.x), seeded.in(low.y, high.y)};
            const float t = seeded.next();
            // One draw drives all three axes, so a piece keeps its proportions: a tree at t = 0.5
            // is 6 by 7.25 by 6 metres. Only the height then varies a little by itself.
            glm::vec3 size = glm::mix(kind.least, kind.most, t);
            size.y *= seeded.in(0.92f, 1.08f);
            const float turn = seeded.next();
            // For squared kinds a turn of 0.6 becomes 2.4, is floored to 2 and gives a half turn;
            // the others turn freely.
            const float yaw = kind.squared ? std::floor(turn * 4.0f) * 1.5707964f : turn * 6.2831855f;
            const float radius = 0.5f * std::max(size.x, size.z);
            if (!clear(at, radius)) continue;
            taken.push_back({at, radius});
            add(kind.model, kind.tint, at, yaw, size, glm::vec2(size.x, size.z) * kind.shadow);
            ++placed;
        }
    }

    // Along the outline's far side, where the play area ends, broken where a way passes.
    void fence() {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // With a counter-clockwise outline, turning the edge a quarter clockwise points away
            // from the play area.
            const glm::vec2 out = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
            // The perch is inside the outline or on it, so the edges skipped here are those whose
            // line runs through the perch; the view back past it stays unfenced.
            if (glm::dot(out, (a + b) * 0.5f - perch) <= 0.0f) continue;
            const glm::vec2 shift = out * (kPlayAreaMargin + kFenceOut);
            const float length = glm::distance(a, b);
            const glm::vec2 along = (b - a) / length;
            // At yaw 0 a panel's length lies along +z, hence atan2 with x first.
            const float yaw = std::atan2(along.x, along.y);
            // Panels are centred at 2, 6, 10 metres and so on along the edge: one of 10 metres
            // gets two, one of 2 metres or less none.
            for (float s = kFenceLength * 0.5f; s < length; s += kFenceLength) {
                const glm::vec2 at = a + shift + along * s;
                if (!clear(at, 0.5f)) continue;
                // Recorded with radius 1 but tested with 0.5: neighbours 4 metres apart still
                // pass, while strewn pieces keep their distance.
                taken.push_back({at, 1.0f});
                add("fence", {}, at, yaw, {0.25f, 1.3f, kFenceLength}, {});
            }
        }
    }
};

// An FNV-style hash over the level's number and name, so changing either lays the level anew. The
// cast to unsigned char keeps non-ASCII letters from hashing differently where char is signed.
std::uint64_t seedOf(const LevelData& level) {
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(level.level);
    for (const char c : level.name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Adds the four turned corners of the block's base; its height plays no part.
void addBlockCorners(const SceneryBlock& b, std::vector<glm::vec2>& points) {
    const glm::quat turn = quatFromEuler({0.0f, b.yaw, 0.0f});
    for (const float x : {-0.5f, 0.5f})
        for (const float z : {-0.5f, 0.5f}) points.push_back(flat(b.position + turn * (b.size * glm::vec3(x, 0, z))));
}

} // namespace

// A civilian who stands has no walk to protect, so her goal is left out. Every prop's position
// goes in whatever its kind, along with all its points.
std::vector<glm::vec2> playArea(const LevelData& level) {
    std::vector<glm::vec2> points{flat(level.perch), flat(level.civilian.position)};
    if (level.civilian.kind == CivilianKind::Flees) points.push_back(flat(level.civilian.goal));
    for (const auto& z : level.zombies) points.push_back(flat(z.position));
    for (const auto& b : level.scenery) addBlockCorners(b, points);
    for (const auto& p : level.props) {
        points.push_back(flat(p.position));
        if (p.kind == "climbEdge") points.push_back(flat(p.edge));
        for (const auto& q : p.points) points.push_back(flat(q));
    }
    return convexOutline(points);
}

LaidDressing dressLevel(const LevelData& level) {
    const Setting& setting = settingOf(level);
    Laying l{level, playArea(level), flat(level.perch), {0, 1}, {}, {}, {}, {}, {seedOf(level)}};
    const glm::vec2 toCivilian = flat(level.civilian.position) - l.perch;
    // If the civilian is exactly at the perch there is no direction to take, and facing stays at
    // +z.
    if (glm::dot(toCivilian, toCivilian) > 0) l.facing = glm::normalize(toCivilian);
    if (level.civilian.kind == CivilianKind::Flees)
        l.lay(setting.route, flat(level.civilian.position), flat(level.civilian.goal), setting.route == Way::Road ? 7.0f : 2.4f);
    for (const auto& p : level.props) {
        if (p.kind != "patrol" || p.points.empty()) continue;
        glm::vec2 low = flat(p.points[0]), high = low;
        for (const auto& q : p.points) {
            low = glm::min(low, flat(q));
            high = glm::max(high, flat(q));
        }
        // Reduces the patrol's loop to one straight strip down the middle of its bounding box,
        // along the longer side. A loop 40 by 6 metres gives a way 9 metres wide and, with the
        // run-on, 90 long.
        const glm::vec2 span = high - low, middle = (low + high) * 0.5f;
        const bool alongX = span.x >= span.y;
        const glm::vec2 half = alongX ? glm::vec2(span.x * 0.5f, 0) : glm::vec2(0, span.y * 0.5f);
        l.lay(setting.patrol, middle - half, middle + half, std::clamp(std::min(span.x, span.y) + 3.0f, 6.0f, 10.0f));
    }
    if (setting.fenced) l.fence();
    glm::vec2 low{1e30f}, high{-1e30f};
    for (const auto& p : l.outline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // All kinds draw from the same generator, so changing one kind's count or place in the list
    // also moves the kinds after it.
    for (const auto& kind : setting.strewn) l.strew(kind, low - kReach, high + kReach);
    return {std::move(l.sets), std::move(l.patches)};
}

// Adds no origin to the placements: they stay relative to the level, as its data is.
void addLevelDressing(SceneObject& level, const LevelData& data) {
    LaidDressing laid = dressLevel(data);
    Dressing& dressing = level.add<Dressing>();
    dressing.sets = std::move(laid.sets);
    dressing.patches = std::move(laid.patches);
}

} // namespace sr
