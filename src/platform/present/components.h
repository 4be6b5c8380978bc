#pragma once
// Presentation data: what a window presenter draws. Headless runs ignore it;
// game code only sets it.
#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/shared_text.h"

namespace sr {

class Camera : public Component {
    SR_CLASS(Camera)
public:
    float fieldOfView = 60.0f;
    bool enabled = true;
    bool scoped = false; // a rifle's scope is up on this camera: the view is masked to its circle
    // A cut-away view (the bullet camera): the screen's widgets stand aside
    // while it shows, and the view it gives way to is blended in after it.
    bool cutAway = false;
    void inspect(Inspector& in) override {
        in.field("fieldOfView", fieldOfView);
        in.field("enabled", enabled);
        in.field("scoped", scoped);
    }
};

// What the in-play display shows beyond its widgets, set by the level's
// controller.
class HudFlags : public Component {
    SR_CLASS(HudFlags)
public:
    bool crosshair = false; // the sight's cross in the middle of the view
    void inspect(Inspector& in) override { in.field("crosshair", crosshair); }
};

// A shot that struck something, as the shot rules report it: the window marks
// a hit on a zombie on the reticle, and where blood flew it leaves a stain on
// the ground under the strike.
struct Strike {
    enum class Mark { None, Body, Head };
    glm::vec3 point{0.0f};
    float groundHeight = 0.0f; // under the feet of whom it struck
    Mark mark = Mark::None;
    bool bled = false;
    double gameTime = 0.0, realTime = 0.0; // the engine's scaled and unscaled clocks at the strike
    long frame = 0;
};

// The last strikes of a weapon's shots, oldest first; older ones are
// forgotten, which caps the stains on the ground.
class StrikeMarks : public Component {
    SR_CLASS(StrikeMarks)
public:
    static constexpr std::size_t kKept = 12;
    const std::deque<Strike>& strikes() const { return strikes_; }
    void add(const Strike& strike) {
        strikes_.push_back(strike);
        if (strikes_.size() > kKept) strikes_.pop_front();
    }

private:
    std::deque<Strike> strikes_;
};

// Shapes fill a unit cube centred on their object before size scales them:
// box and sphere sizes are full extents, capsule and cylinder stand along y,
// a plane lies flat in x and z.
enum class Primitive { Box, Sphere, Capsule, Plane, Cylinder };

class Mesh : public Component {
    SR_CLASS(Mesh)
public:
    Primitive shape = Primitive::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f}; // of the shape's centre from the object, in its own space
    glm::vec4 colour{0.7f, 0.7f, 0.7f, 1.0f};
    std::string texture;
    // A model of data/models/ drawn instead of the shape where the window has it.
    SharedText model;
    int shots = 0; // a rifle's shots so far: each kicks its model and works its bolt
    glm::vec2 shadow{0.0f}; // half extents (its own x, z; metres) of its soft shadow on the ground; 0 casts none
    bool visible = true;
    void inspect(Inspector& in) override {
        in.field("visible", visible);
        in.field("texture", texture);
    }
};

class Light : public Component {
    SR_CLASS(Light)
public:
    float intensity = 1.0f;
    glm::vec3 colour{1.0f};
    float range = 10.0f;
    float poolRadius = 0.0f; // a pool of its light on the ground under it, metres; 0 lays none
    void inspect(Inspector& in) override { in.field("intensity", intensity); }
};

// A widget's place on screen, in a 1920 x 1080 reference layout.
class WidgetRect : public Component {
    SR_CLASS(WidgetRect)
public:
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 40.0f};
};

// An overlay panel: while shown it dims and blocks the screen under it and
// frees the pointer, so its own buttons take the clicks.
class OverlayPanel : public Component {
    SR_CLASS(OverlayPanel)
};

} // namespace sr
