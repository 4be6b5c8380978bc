#pragma once
// The measure of a closed route: entry 0 is 0, entry k the straight-line
// length from point 0 through point k, and the last entry (one more than there
// are points) the length of the whole loop back to point 0.
#include <vector>

#include <glm/glm.hpp>

namespace sr {

std::vector<float> cumulativeRouteDistances(const std::vector<glm::vec3>& points);

} // namespace sr
