#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

std::size_t DrawList::instanceCount() const {
    std::size_t n = 0;
    for (const auto& b : batches) n += b.instances.size();
    return n;
}

namespace {

struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool sphereVisible(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

bool round(Primitive shape) { return shape == Primitive::Sphere || shape == Primitive::Capsule || shape == Primitive::Cylinder; }

struct Sorted {
    float distance;
    MeshInstance instance;
};

} // namespace

DrawList collectDrawList(const Engine& engine, const View& view, Recolour recolour) {
    DrawList list;
    const Frustum frustum(view.viewProjection());
    // Detail follows the size on screen: a narrow (scoped) view brings far shapes near.
    const float zoom = std::tan(glm::radians(view.fieldOfView) * 0.5f) / std::tan(glm::radians(30.0f));
    using Key = std::tuple<int, int, std::string>;
    std::map<Key, std::vector<Sorted>> grouped;
    std::vector<std::pair<float, PointLight>> lights;

    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->isDestroyed()) continue;
            if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                const glm::vec3 at = object->position();
                if (light->intensity > 0)
                    lights.push_back({glm::length(at - view.position), {at, light->colour * light->intensity, light->range}});
                continue;
            }
            const auto* mesh = dynamic_cast<const Mesh*>(component.get());
            if (!mesh || !mesh->visible) continue;
            const glm::vec3 scale = object->lossyScale() * mesh->size;
            const glm::quat rotation = object->rotation();
            const glm::vec3 centre = object->position() + rotation * (object->lossyScale() * mesh->offset);
            const float radius = 0.5f * glm::length(scale);
            if (!frustum.sphereVisible(centre, radius)) {
                ++list.culled;
                continue;
            }
            const float distance = glm::length(centre - view.position);
            const Detail detail = round(mesh->shape) && distance * zoom > kLowDetailDistance ? Detail::Low : Detail::High;
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(rotation), scale);
            const glm::vec4 colour = recolour ? recolour(*object, mesh->colour) : mesh->colour;
            grouped[{static_cast<int>(mesh->shape), static_cast<int>(detail), mesh->texture}].push_back(
                {distance, {model, colour}});
        }
    }

    for (auto& [key, items] : grouped) {
        std::sort(items.begin(), items.end(), [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
        DrawBatch batch{static_cast<Primitive>(std::get<0>(key)), static_cast<Detail>(std::get<1>(key)), std::get<2>(key),
                        items.front().distance, {}};
        batch.instances.reserve(items.size());
        for (auto& item : items) batch.instances.push_back(item.instance);
        list.batches.push_back(std::move(batch));
    }
    std::sort(list.batches.begin(), list.batches.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.nearest < b.nearest; });

    std::sort(lights.begin(), lights.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < lights.size() && i < kMaxPointLights; ++i) list.lights.push_back(lights[i].second);
    return list;
}

} // namespace sr
