#pragma once
// A button: a click runs its bindings (operations by name) while it is
// clickable and its object is shown. A press clicks and holds the button
// down until it is released; a hidden button is never held.
#include "platform/core/operations.h"
#include "platform/ui/widget.h"

namespace sr {

class ButtonWidget : public Widget {
    SR_CLASS(ButtonWidget)
public:
    bool clickable = true;
    EventList onClick;

    // Returns whether the click reached the bindings.
    bool click();
    // The finger goes down (a click) and stays until release().
    bool press();
    void release();
    bool held() const;

    void inspect(Inspector& in) override;

private:
    bool usable() const;
    bool pressed_ = false;
};

} // namespace sr
