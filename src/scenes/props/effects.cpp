/*
 * Makes templates for a coloured sphere with a model name and a DestroyObject timer; the two
 * public functions differ only in the values they pass.
 */
#include "scenes/props/effects.h"

#include <glm/glm.hpp>

#include "characters/destroy_object.h"
#include "platform/core/scene_object.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr float kBloodSeconds = 3.0f;
constexpr float kDustSeconds = 1.2f;

TemplateRef effectTemplate(const char* name, const char* model, const glm::vec3& size, const glm::vec4& colour,
                           float seconds) {
    // Size and colour are captured by copy because the template outlives this call. The model
    // stays a bare pointer, so it must point to lasting text, as the literals below do.
    return std::make_shared<const Template>(Template{name, [model, size, colour, seconds](SceneObject& root) {
        addShape(root, Primitive::Sphere, size, colour).model = model;
        root.add<DestroyObject>().TSec = seconds;
    }});
}
} // namespace

TemplateRef bloodTemplate() {
    return effectTemplate("BloodSplash", "blood", glm::vec3(0.35f), {0.55f, 0.02f, 0.02f, 1.0f}, kBloodSeconds);
}

TemplateRef impactDustTemplate() {
    return effectTemplate("ImpactDust", "dust", glm::vec3(0.25f), {0.6f, 0.55f, 0.45f, 0.8f}, kDustSeconds);
}

} // namespace sr
