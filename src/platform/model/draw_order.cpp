#include <meshoptimizer.h>

#include "platform/model/model_asset.h"

namespace sr {

namespace {

void optimizeForCache(std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    meshopt_optimizeVertexCache(triangles.data(), triangles.data(), triangles.size(), vertexCount);
}

} // namespace

void orderForDrawing(ModelAsset& model) {
    const std::size_t count = model.vertices.size();
    optimizeForCache(model.nearTriangles, count);
    optimizeForCache(model.farTriangles, count);
    // Vertices in the order the far triangles first use them, then the near
    // ones', then any no triangle uses (they still count in the bounds).
    constexpr std::uint32_t kUnnumbered = ~0u;
    std::vector<std::uint32_t> remap(count, kUnnumbered);
    std::uint32_t next = 0;
    const auto number = [&](std::uint32_t vertex) {
        if (remap[vertex] == kUnnumbered) remap[vertex] = next++;
    };
    for (const std::uint32_t v : model.farTriangles) number(v);
    for (const std::uint32_t v : model.nearTriangles) number(v);
    for (std::uint32_t v = 0; v < count; ++v) number(v);
    std::vector<ModelVertex> ordered(count);
    for (std::size_t v = 0; v < count; ++v) ordered[remap[v]] = model.vertices[v];
    model.vertices = std::move(ordered);
    for (auto* triangles : {&model.nearTriangles, &model.farTriangles})
        for (auto& v : *triangles) v = remap[v];
}

} // namespace sr
