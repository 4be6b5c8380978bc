/*
 * Builds triangle meshes of unit size around the origin, with a position, normal and uv at each
 * vertex. makeShape picks the primitive and its fineness, while the helpers append to the geometry
 * they are given and number their indices from the vertices already there, so a cylinder's side
 * and two caps can share one mesh. Triangles wind counter-clockwise seen from the side their
 * normals face, and a new part has to keep to that.
 */
#include "platform/render/shapes.h"

#include <cmath>

namespace sr {

namespace {

constexpr float kPi = 3.14159265358979f;

// u and v are half edges, so the quad spans 2u by 2v around its centre. Their cross product sets
// the facing: swapping them turns over both normal and winding. They must not be zero or parallel,
// or there is no normal to normalise.
void addQuad(ShapeGeometry& g, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) g.vertices.push_back({corners[i], normal, uvs[i]});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

ShapeGeometry box() {
    ShapeGeometry g;
    const float h = 0.5f;
    // Here (0, 0, -h) x (0, h, 0) points along +x, out of the box; the signs in the other faces
    // are chosen the same way.
    addQuad(g, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
    addQuad(g, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    addQuad(g, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
    addQuad(g, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    addQuad(g, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    addQuad(g, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
    return g;
}

ShapeGeometry plane() {
    ShapeGeometry g;
    addQuad(g, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return g;
}

// Rings of a surface of revolution around y, from bottom to top; each ring a
// height, a radius and the normal's upward part.
struct Ring {
    // normalY and normalOut weigh up against outward; only their ratio counts, as addRevolved
    // normalises the sum.
    float y, radius, normalY, normalOut;
};

// Needs two rings or more, because the v coordinate divides by rings.size() - 1.
void addRevolved(ShapeGeometry& g, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The last vertex of a ring repeats the first one's place with u = 1 instead of 0; sharing
        // one vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 out{std::cos(a), 0, std::sin(a)};
            const Ring& ring = rings[r];
            g.vertices.push_back({out * ring.radius + glm::vec3(0, ring.y, 0),
                                  glm::normalize(out * ring.normalOut + glm::vec3(0, ring.normalY, 0)),
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings.size() - 1)}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // b sits on the next ring above a, and a + 1 is the next step round, so a, b, a + 1
            // faces outward as long as the rings run from bottom to top.
            const std::uint32_t a = base + r * stride + s, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) g.indices.push_back(i);
        }
}

// A cap of a cylinder: a fan facing up or down.
void addDisc(ShapeGeometry& g, float y, float facing, int segments) {
    const auto centre = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    // The rim has its own vertices even where a side already ends there, since the cap's normal is
    // vertical and the side's is horizontal.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        g.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0, facing, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        // Angles grow from +x towards +z, which is clockwise seen from above, so the upward cap
        // takes b before a.
        if (facing > 0) for (std::uint32_t i : {centre, b, a}) g.indices.push_back(i);
        else for (std::uint32_t i : {centre, a, b}) g.indices.push_back(i);
    }
}

// Latitude rings of a round-ended body: a sphere when the middle is empty,
// a pill when rounded ends of height capY sit on a straight middle.
std::vector<Ring> roundRings(float radius, float capY, float halfMiddle, int stacks) {
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        const float lat = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(stacks);
        const float shift = lat < 0 ? -halfMiddle : lat > 0 ? halfMiddle : 0.0f;
        // The normal of an ellipse, not of a circle: each part is weighted by the other axis,
        // which matters for the capsule's flattened ends.
        const glm::vec2 n = glm::normalize(glm::vec2(std::cos(lat) * capY, std::sin(lat) * radius));
        rings.push_back({capY * std::sin(lat) + shift, radius * std::cos(lat), n.y, n.x});
        // The equator ring is doubled to make the straight middle. This needs an even stacks, so
        // that some i lands on latitude 0; the capsule then has rings at y = -0.25 and 0.25.
        if (i * 2 == stacks && halfMiddle > 0) {
            rings.back().y = -halfMiddle;
            rings.push_back({halfMiddle, radius, 0, 1});
        }
    }
    return rings;
}

} // namespace

ShapeGeometry makeShape(Primitive shape, Detail detail) {
    const bool high = detail == Detail::High;
    // A sphere has stacks * segments * 2 triangles: 256 at high detail, 64 at low.
    const int segments = high ? 16 : 8;
    const int stacks = high ? 8 : 4;
    ShapeGeometry g;
    switch (shape) {
    case Primitive::Box: return box();
    case Primitive::Plane: return plane();
    case Primitive::Sphere: addRevolved(g, roundRings(0.5f, 0.5f, 0.0f, stacks), segments); return g;
    // Ends 0.25 high on a radius of 0.5 become true hemispheres once an instance is scaled twice
    // as tall as it is wide.
    case Primitive::Capsule: addRevolved(g, roundRings(0.5f, 0.25f, 0.25f, stacks), segments); return g;
    case Primitive::Cylinder:
        addRevolved(g, {{-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}}, segments);
        addDisc(g, 0.5f, 1, segments);
        addDisc(g, -0.5f, -1, segments);
        return g;
    }
    return g;
}

} // namespace sr
