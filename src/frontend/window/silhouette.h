#pragma once
// What the window checks look at: one object drawn alone on black in the
// next frame (its silhouette), and the scenario helpers those checks share.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/scenario/scenario.h"
#include "frontend/window/window_session.h"
#include "platform/window/picture.h"

namespace sr {

struct Silhouette {
    Picture picture;
    std::vector<bool> covered;
    int width = 0, height = 0, count = 0;
    glm::ivec2 min{1 << 30}, max{-1};
    glm::vec3 meanColour{0.0f};

    explicit Silhouette(const Picture& p);
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && covered[static_cast<std::size_t>(y * width + x)]; }
    glm::ivec2 size() const { return max - min + glm::ivec2(1); }
    glm::vec3 colourAt(int x, int y) const { return picture.at(x, y); }
};

// Runs one frame that also draws each object alone, seen from the shown
// camera or, if centred, turned to face it; origins gets where each object's
// origin lands on screen. Too small a silhouette to judge fails the scenario.
std::vector<Silhouette> silhouettes(ScenarioContext& ctx, WindowSession& session, const std::vector<SceneObject*>& objects,
                                    std::vector<glm::vec2>* origins = nullptr, bool centred = false);

SceneObject& objectNamed(ScenarioContext& ctx, const std::string& path);
// One object's name, then that many numbers.
std::optional<std::string> objectAndNumbers(const ScenarioLine& l, std::size_t numbers);
std::string percent(double share);

} // namespace sr
