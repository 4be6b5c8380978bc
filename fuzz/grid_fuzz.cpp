// The collider grid and its ray walk: boxes and rays anywhere a float reaches
// (finite), including spans of a single box over the whole grid. Every cast
// and every frame of contacts must return; the timeout catches a spin.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace {

class Floats {
public:
    Floats(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more(std::size_t count) const { return at_ + count * sizeof(float) <= size_; }
    float next() {
        float v;
        std::memcpy(&v, data_ + at_, sizeof v);
        at_ += sizeof v;
        return std::isfinite(v) ? v : 0.0f;
    }
    glm::vec3 vec() { return {next(), next(), next()}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr std::size_t kMostBoxes = 12;
constexpr std::size_t kMostRays = 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sr::Engine engine;
    if (size < 1) return 0;
    Floats in(data + 1, size - 1);
    std::vector<sr::SceneObject*> boxes;
    for (std::size_t i = 0; i < (data[0] % kMostBoxes) + 1 && in.more(6); ++i) {
        auto& box = engine.createObject("box").add<sr::BoxCollider>();
        box.object().setPosition(in.vec());
        box.size = glm::abs(in.vec());
        box.isTrigger = i % 2 == 0;
        boxes.push_back(&box.object());
    }
    engine.step(); // contacts look over the cells the boxes fill
    auto& world = engine.service<sr::PhysicsWorld>();
    for (std::size_t i = 0; i < kMostRays && in.more(7); ++i) {
        const sr::Ray ray{in.vec(), in.vec()};
        const float range = std::fabs(in.next());
        world.raycast(ray, i % 2 ? range : sr::kUnlimited);
        world.raycastAll(ray, range);
    }
    for (auto* box : boxes) engine.destroy(*box);
    engine.step();
    return 0;
}
