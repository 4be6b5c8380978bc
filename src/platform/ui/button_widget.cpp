/*
 * Reports clicks, presses and releases as inputs and runs the click bindings while the button is
 * usable. A press goes through click(), so one that lands makes two reports, the click's inside
 * the press's.
 */
#include "platform/ui/button_widget.h"

#include "platform/core/engine.h"
#include "platform/replay/replay.h"

namespace sr {

bool ButtonWidget::usable() const { return clickable && object().activeInHierarchy(); }

bool ButtonWidget::click() {
    ReportedInput input(object(), InputKind::Click);
    if (!usable()) return false;
    input.outcome(1);
    onClick.invoke();
    return true;
}

bool ButtonWidget::press() {
    ReportedInput input(object(), InputKind::Press);
    pressed_ = usable();
    input.outcome(pressed_ ? 1 : 0);
    return pressed_ && click();
}

void ButtonWidget::release() {
    ReportedInput input(object(), InputKind::Release);
    pressed_ = false;
}

// pressed_ outlives a spell of being hidden: a button pressed, hidden and shown again without
// release() counts as held again.
bool ButtonWidget::held() const { return pressed_ && usable(); }

void ButtonWidget::inspect(Inspector& in) {
    in.field("clickable", clickable);
    in.field("held", pressed_);
    in.operation("click", [this] { click(); });
    in.operation("press", [this] { press(); });
    in.operation("release", [this] { release(); });
}

} // namespace sr
