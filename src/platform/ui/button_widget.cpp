#include "platform/ui/button_widget.h"

#include "platform/core/engine.h"

namespace sr {

bool ButtonWidget::usable() const { return clickable && object().activeInHierarchy(); }

bool ButtonWidget::click() {
    if (!usable()) return false;
    onClick.invoke();
    return true;
}

bool ButtonWidget::press() {
    pressed_ = usable();
    return pressed_ && click();
}

bool ButtonWidget::held() const { return pressed_ && usable(); }

void ButtonWidget::inspect(Inspector& in) {
    in.field("clickable", clickable);
    in.field("held", pressed_);
    in.operation("click", [this] { click(); });
    in.operation("press", [this] { press(); });
    in.operation("release", [this] { release(); });
}

} // namespace sr
