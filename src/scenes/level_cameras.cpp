#include "scenes/level_cameras.h"

#include "platform/present/components.h"
#include "shot/cam_script.h"

namespace sr {

namespace {

constexpr float kFlightHeight = 18.0f;
constexpr float kCivilianCamTurn = 1.5f; // radians per second
const glm::vec3 kCivilianCamOffset{3.0f, 1.5f, 0.0f};

// The horde's first zombie, or the civilian when a level authors none.
glm::vec3 hordeAt(const LevelData& data) {
    return data.zombies.empty() ? data.civilian.position : data.zombies.front().position;
}

} // namespace

// From high above the perch, over the civilian, down to her goal; every
// viewpoint faces the horde, as the cut camera's own turn does.
CameraTweener& addIntroFlight(Scene& scene, SceneObject& level, const LevelData& data) {
    auto& flight = scene.create("IntroFlight", &level);
    auto& tweener = flight.add<CameraTweener>();
    const glm::vec3 horde = hordeAt(data);
    const glm::vec3 stops[] = {data.perch + glm::vec3(0, kFlightHeight, 0),
                               data.civilian.position + glm::vec3(0, kFlightHeight, 0),
                               data.civilian.goal + glm::vec3(0, kFlightHeight / 2, 0)};
    int n = 0;
    for (const auto& at : stops) {
        auto& viewpoint = scene.create("Viewpoint" + std::to_string(++n), &flight);
        viewpoint.setLocalPosition(at);
        if (horde != at) viewpoint.setRotation(lookRotation(horde - at));
        tweener.positions.push_back(viewpoint);
    }
    return tweener;
}

void addCivilianCam(Scene& scene, SceneObject& level, const LevelData& data, SceneObject& civilian) {
    auto& camera = scene.create("CivilianCam", &level);
    camera.setLocalPosition(data.perch + kCivilianCamOffset);
    auto& lens = camera.add<Camera>();
    lens.fieldOfView = 30.0f;
    lens.enabled = false; // an inset the window shows on request
    auto& turn = camera.add<camScript>();
    turn.target = civilian;
    turn.speed = kCivilianCamTurn;
}

} // namespace sr
