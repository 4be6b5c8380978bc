/*
 * Tests two kinds of placed shape, a segment swept by a radius and an oriented box, against rays
 * and against each other. Shapes hold world-space data, so the tests look up no object or
 * transform. intersectRay picks the ray test by kind, then applies the distance limit; overlaps
 * picks the pair test, swapping its arguments so that a mixed pair takes one path. Ray directions
 * must have unit length, since raySphere leaves the squared length out of its formula. Touching
 * counts as overlap, while a ray that starts in or on a shape gets no hit.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"

namespace sr {

namespace {

// Compared with squared lengths as well as with direction components; as a squared length it makes
// a segment shorter than 0.0001 count as a point.
constexpr float kParallel = 1e-8f;

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const auto ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kParallel) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance between segments p1..q1 and p2..q2 (closest points of both).
float segmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const auto d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a < kParallel && e < kParallel) return glm::dot(r, r);
    if (a < kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            // Solves for the infinite lines first; parallel lines give a denom near zero, and s =
            // 0 is then as good as another. For (0,0,0)..(2,0,0) and (1,1,0)..(1,3,0), s is 0.5
            // and t is -0.5, so t is held at 0, s is worked out again as 2 / 4, and the squared
            // distance is 1.
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const auto gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

float pointBoxDistance(const glm::vec3& p, const WorldShape& box) {
    const auto local = glm::inverse(box.rotation) * (p - box.centre);
    // Only the part beyond the half extents counts, so a point inside gives 0. With half extents
    // of 1, a local point (4, 0.5, -5) leaves (3, 0, 4), a distance of 5.
    const auto outside = glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f));
    return glm::length(outside);
}

// Distance to a convex set is convex along a segment, so a ternary search finds its minimum.
float segmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so about 29 rounds bring it below 1e-5. A tie
    // keeps the lower part, which still holds a minimum, as a convex function is flat only at its
    // lowest.
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (pointBoxDistance(glm::mix(a, b, m1), box) <= pointBoxDistance(glm::mix(a, b, m2), box)) hi = m2;
        else lo = m1;
    }
    return pointBoxDistance(glm::mix(a, b, (lo + hi) / 2), box);
}

// Separating-axis test of two oriented boxes.
bool boxesOverlap(const WorldShape& x, const WorldShape& y) {
    const glm::mat3 ax = glm::mat3_cast(x.rotation), ay = glm::mat3_cast(y.rotation);
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ax[i], ay[j]);
            // The small addition keeps near-parallel edges, whose cross product is almost zero,
            // from passing for a separating axis through rounding.
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    const auto d = y.centre - x.centre;
    const glm::vec3 t(glm::dot(d, ax[0]), glm::dot(d, ax[1]), glm::dot(d, ax[2]));
    const auto& ex = x.halfExtents;
    const auto& ey = y.halfExtents;
    // An axis separates the boxes when their centres lie further apart along it than both reaches
    // together: aligned boxes with half extents of 1 and centres 3 apart on x stop here, as 3 > 2.
    // The axes of y and the nine cross products follow.
    for (int i = 0; i < 3; ++i) {
        const float rx = ex[i], ry = ey[0] * absR[i][0] + ey[1] * absR[i][1] + ey[2] * absR[i][2];
        if (std::fabs(t[i]) > rx + ry) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float rx = ex[0] * absR[0][j] + ex[1] * absR[1][j] + ex[2] * absR[2][j], ry = ey[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > rx + ry) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float rx = ex[i1] * absR[i2][j] + ex[i2] * absR[i1][j];
            const float ry = ey[j1] * absR[i][j2] + ey[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > rx + ry) return false;
        }
    }
    return true;
}

std::optional<float> raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float radius) {
    const auto m = o - c;
    const float b = glm::dot(m, d), k = glm::dot(m, m) - radius * radius;
    // From (-5, 0, 0) along +x at a unit sphere about the origin, b is -5, k is 24 and disc is 1,
    // so t is 4.
    const float disc = b * b - k;
    if (k <= 0 || disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<ShapeHit> rayRound(const WorldShape& s, const glm::vec3& o, const glm::vec3& d) {
    if (glm::length(o - closestOnSegment(o, s.a, s.b)) <= s.radius) return std::nullopt;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& end : {s.a, s.b})
        if (auto t = raySphere(o, d, end, s.radius)) best = std::min(best, *t);
    const auto axis = s.b - s.a;
    const float length = glm::length(axis);
    if (length > 1e-6f) {
        const auto u = axis / length, m = o - s.a;
        const auto dPerp = d - glm::dot(d, u) * u, mPerp = m - glm::dot(m, u) * u;
        const float a = glm::dot(dPerp, dPerp), b = glm::dot(mPerp, dPerp);
        const float c = glm::dot(mPerp, mPerp) - s.radius * s.radius;
        const float disc = b * b - a * c;
        // A ray along the axis has no perpendicular part to divide by, and enters through an end
        // sphere, tested above.
        if (a > kParallel && disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = glm::dot(m + d * t, u);
            if (t >= 0 && along >= 0 && along <= length) best = std::min(best, t);
        }
    }
    if (!std::isfinite(best)) return std::nullopt;
    const auto point = o + d * best;
    return ShapeHit{best, glm::normalize(point - closestOnSegment(point, s.a, s.b))};
}

std::optional<ShapeHit> rayBox(const WorldShape& s, const glm::vec3& origin, const glm::vec3& direction) {
    const auto inverse = glm::inverse(s.rotation);
    const auto o = inverse * (origin - s.centre), d = inverse * direction;
    const auto& h = s.halfExtents;
    if (glm::all(glm::lessThanEqual(glm::abs(o), h))) return std::nullopt;
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (std::fabs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        // The ray is in the box from its latest entry over the axes to its earliest exit. With
        // half extents of 1, origin (-5, 0, 0) and direction +x, x gives 4 and 6, y and z are
        // skipped as parallel, and the hit is at 4 with normal -x.
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            normal = glm::vec3(0.0f);
            normal[i] = d[i] > 0 ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;
    return ShapeHit{enter, s.rotation * normal};
}

} // namespace

bool intersects(const Aabb& x, const Aabb& y) {
    return glm::all(glm::lessThanEqual(x.min, y.max)) && glm::all(glm::lessThanEqual(y.min, x.max));
}

Pose worldPose(const SceneObject& object) { return object.transforms().composedUp(object.transformSlot()); }

WorldShape WorldShape::round(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Round;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::box(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.centre = centre;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

Aabb WorldShape::bounds() const {
    if (kind == Kind::Round) return {glm::min(a, b) - radius, glm::max(a, b) + radius};
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Sums what each turned axis reaches along the world axes: half extents (2, 1, 1) turned 90
    // degrees about z reach (1, 2, 1).
    const glm::vec3 reach = glm::abs(m[0]) * halfExtents.x + glm::abs(m[1]) * halfExtents.y + glm::abs(m[2]) * halfExtents.z;
    return {centre - reach, centre + reach};
}

glm::vec3 WorldShape::middle() const { return kind == Kind::Round ? (a + b) * 0.5f : centre; }

float WorldShape::innerRadius() const {
    return kind == Kind::Round ? radius : std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

std::optional<ShapeHit> intersectRay(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance) {
    auto hit = shape.kind == WorldShape::Kind::Round ? rayRound(shape, origin, direction) : rayBox(shape, origin, direction);
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

bool overlaps(const WorldShape& x, const WorldShape& y) {
    using Kind = WorldShape::Kind;
    if (x.kind == Kind::Box && y.kind == Kind::Box) return boxesOverlap(x, y);
    if (x.kind == Kind::Box) return overlaps(y, x);
    if (y.kind == Kind::Box) return segmentBoxDistance(x.a, x.b, y) <= x.radius;
    const float reach = x.radius + y.radius;
    return segmentSegmentDistance2(x.a, x.b, y.a, y.b) <= reach * reach;
}

} // namespace sr
