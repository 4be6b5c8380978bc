#pragma once
// Dressing: pieces laid about a level only to be looked at (trees, rocks,
// fences) and patches on the ground (roads, paths). They are no scene objects and have no colliders, so
// nothing but a window presenter ever meets them; it draws each set's model
// once per piece, in the space of the object that holds the dressing.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace sr {

struct DressingPiece {
    glm::mat4 place{1.0f}; // the model's unit box to the piece's place, turn and size
    glm::vec2 shadow{0.0f}; // half extents of its soft shadow on the ground (x, z); 0 casts none
};

struct DressingSet {
    std::string model;
    glm::vec4 tint{0.0f}; // alpha: how much of the model's own colours it covers
    std::vector<DressingPiece> pieces;
};

// A flat patch of colour laid on the ground (a road, a path, a road's
// line), lit as the ground is: drawn with the marks on the ground, so it
// costs no more to shade than the grass it covers.
struct GroundPatch {
    glm::vec2 centre;
    glm::vec2 across, along; // half axes
    glm::vec3 colour;
};

class Dressing : public Component {
    SR_CLASS(Dressing)
public:
    std::vector<DressingSet> sets;
    std::vector<GroundPatch> patches; // laid in order, later over earlier
};

} // namespace sr
