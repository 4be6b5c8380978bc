#pragma once
// Lets a control show or hide an object directly, as a button bound to an
// object's active state does: Show and Hide act on the switch's own object.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class ObjectSwitch : public Behaviour {
    SR_CLASS(ObjectSwitch)
public:
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }

    void inspect(Inspector& in) override {
        in.operation("Show", [this] { Show(); });
        in.operation("Hide", [this] { Hide(); });
    }
};

} // namespace sr
