#pragma once
// A button: a click runs its bindings (operations by name) while it is
// clickable and its object is shown.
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

    void inspect(Inspector& in) override;
};

} // namespace sr
