/*
 * Sums straight-line distances around the loop; the modulo leads the last step back to point 0,
 * and no points give just {0}.
 */
#include "platform/waypoints/route_distances.h"

namespace sr {

std::vector<float> cumulativeRouteDistances(const std::vector<glm::vec3>& points) {
    std::vector<float> table(points.size() + 1, 0.0f);
    for (std::size_t k = 1; k <= points.size(); ++k)
        table[k] = table[k - 1] + glm::distance(points[k - 1], points[k % points.size()]);
    return table;
}

} // namespace sr
