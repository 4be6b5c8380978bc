#pragma once
// A model as the renderer draws it: one vertex list (every vertex bound to
// up to four bones), triangles at two levels of detail, its skeleton and
// clips. A model without a skin has one bone, its mesh's node.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/pose/pose.h"

namespace sr {

struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour; // alpha 0 where the pattern of the texture it is drawn with shows (a rifle's wood), else 1
    glm::vec4 weights;
    std::uint8_t joints[4];
};

enum class ModelFit {
    Natural, // metres, feet at the object's base
    Box,     // the unit box (x, z in -0.5..0.5, y in 0..1) stretched to the mesh's size
};

// How a figure's animator picks its clip: the first state whose flags has one set.
struct ClipState {
    int clip = -1;
    std::vector<std::string> flags; // empty: always (the last, resting state)
};

struct ModelAsset {
    std::string name;
    std::vector<ModelVertex> vertices; // the far detail's first
    std::vector<std::uint32_t> nearTriangles, farTriangles;
    Skeleton skeleton;
    std::vector<Clip> clips;
    std::vector<ClipState> states;
    ModelFit fit = ModelFit::Natural;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    bool patterned = false; // some vertex's alpha asks for the pattern

    int clipIndex(const std::string& clip) const;
    bool animated() const { return !clips.empty(); }
};

inline constexpr std::size_t kFarTriangles = 300;

// Triangles ordered for the vertex cache, the far detail's vertices moved to
// the front: a far figure reads a short run of the list, each vertex once.
void orderForDrawing(ModelAsset& model);

// Reads a .glb; nullopt and a reason when the file is missing or malformed.
std::optional<ModelAsset> loadModel(const std::string& path, std::string& error);

// The far level of detail: at most kFarTriangles, made with meshoptimizer.
// fewest: as few as keep the shape within 5% of the model's size, welded
// across the seams of its colours and normals; else as near kFarTriangles.
std::vector<std::uint32_t> simplifyForDistance(const std::vector<ModelVertex>& vertices,
                                               const std::vector<std::uint32_t>& triangles, bool fewest = false);

} // namespace sr
