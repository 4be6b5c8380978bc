/*
 * Turns a camera's pose and field of view into matrices, and world points into picture positions.
 * viewFrom, viewToward, blendViews and defaultView each build a camera-to-world matrix and pass it
 * to makeView, which inverts it and flips z. A change of axes therefore belongs there and in
 * blendViews, which undoes the flip.
 */
#include "platform/render/view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

bool View::project(const glm::vec3& world, glm::vec2 pictureSize, glm::vec2& at) const {
    const glm::vec4 clip = viewProjection() * glm::vec4(world, 1.0f);
    // clip.w is the distance ahead of the eye; refusing it up to the near plane also keeps zero
    // out of the division. The output point is then left as it was.
    if (clip.w <= nearPlane) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // On an 800 x 600 picture, ndc (0.5, 0.5) lands at (600, 150).
    at = {(ndc.x * 0.5f + 0.5f) * pictureSize.x, (0.5f - ndc.y * 0.5f) * pictureSize.y};
    return true;
}

const Camera* shownCamera(const Engine& engine) {
    const Camera* shown = nullptr;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        if (const auto* camera = object->get<Camera>(); camera && camera->enabled) shown = camera;
    }
    return shown;
}

namespace {
// The scene looks along +z with y up; the GL view looks along -z.
View makeView(const glm::mat4& cameraWorld, float fieldOfView, float aspect) {
    View v;
    v.fieldOfView = fieldOfView;
    v.position = glm::vec3(cameraWorld[3]);
    v.view = glm::scale(glm::mat4(1.0f), {1, 1, -1}) * glm::inverse(cameraWorld);
    v.projection = glm::perspective(glm::radians(fieldOfView), aspect, v.nearPlane, v.farPlane);
    return v;
}
} // namespace

View viewFrom(const Camera& camera, float aspect, float magnification) {
    const SceneObject& eye = camera.object();
    // Built from position and rotation only, so a scaled object does not stretch the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
    // The tangent is divided, not the angle: 60 degrees at magnification 4 gives atan(0.577 / 4) =
    // 8.2, so about 16.4 degrees in full.
    const float half = std::atan(std::tan(glm::radians(camera.fieldOfView) * 0.5f) / magnification);
    return makeView(world, glm::degrees(2.0f * half), aspect);
}

View viewToward(const View& from, const glm::vec3& target, float aspect) {
    const glm::vec3 forward = glm::normalize(target - from.position);
    const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    glm::mat4 world(1.0f);
    world[0] = glm::vec4(side, 0.0f);
    world[1] = glm::vec4(glm::cross(forward, side), 0.0f);
    world[2] = glm::vec4(forward, 0.0f);
    world[3] = glm::vec4(from.position, 1.0f);
    return makeView(world, from.fieldOfView, aspect);
}

View blendViews(const View& from, const View& to, float t, float aspect) {
    // The flip is its own inverse: applying it again leaves the inverted camera matrix, and
    // inverting that gives the pose back.
    const auto world = [](const View& v) { return glm::inverse(glm::scale(glm::mat4(1.0f), {1, 1, -1}) * v.view); };
    const glm::mat4 a = world(from), b = world(to);
    const glm::quat turn = glm::slerp(glm::quat_cast(glm::mat3(a)), glm::quat_cast(glm::mat3(b)), t);
    const glm::vec3 eye = glm::mix(glm::vec3(a[3]), glm::vec3(b[3]), t);
    return makeView(glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(turn),
                    glm::mix(from.fieldOfView, to.fieldOfView, t), aspect);
}

View defaultView(float aspect) { return makeView(glm::translate(glm::mat4(1.0f), {0, 1.6f, 0}), 60.0f, aspect); }

} // namespace sr
