#pragma once
// A headless engine with a log capture, for tests of behaviours on loose objects.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"

namespace sr::testing {

struct PropsWorld {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    Engine engine{capturing(log)};

    static EngineOptions capturing(std::shared_ptr<CaptureSink> sink) {
        EngineOptions options;
        options.sinks = {std::move(sink)};
        return options;
    }

    SceneObject& object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                        SceneObject* parent = nullptr) {
        auto& o = engine.createObject(name, parent);
        o.setPosition(position);
        return o;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step();
    }
    // Whole frames of 1/60 s until the scaled clock has moved by about that much.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kHeadlessFrameTime))); }
    void pause() { engine.clock().setTimeScale(0.0); }
    double now() { return engine.clock().time(); }
};

// Notes when its "Sound" operation runs; its "Jam" operation always fails.
class Horn : public Behaviour {
    SR_CLASS(Horn)
public:
    std::vector<double> soundedAt;
    void inspect(Inspector& in) override {
        in.operation("Sound", [this] { soundedAt.push_back(engine().clock().time()); });
        in.operation("Jam", [] { throw std::runtime_error("horn jammed"); });
    }
};

// A behaviour's named field, as a number or set from text, the way scenarios reach it.
inline double numberField(Inspectable& target, const std::string& name) {
    Inspector in;
    target.inspect(in);
    return std::visit(
        [](auto value) -> double {
            if constexpr (std::is_pointer_v<decltype(value)>) {
                if constexpr (std::is_arithmetic_v<std::remove_pointer_t<decltype(value)>>)
                    return static_cast<double>(*value);
            }
            return std::nan("");
        },
        in.findField(name)->slot);
}
inline void setField(Inspectable& target, const std::string& name, const std::string& text) {
    Inspector in;
    target.inspect(in);
    parseField(in.findField(name)->slot, text);
}

} // namespace sr::testing
