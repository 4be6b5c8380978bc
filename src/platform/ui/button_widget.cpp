#include "platform/ui/button_widget.h"

#include "platform/core/engine.h"

namespace sr {

bool ButtonWidget::click() {
    if (!clickable || !object().activeInHierarchy()) return false;
    onClick.invoke();
    return true;
}

void ButtonWidget::inspect(Inspector& in) {
    in.field("clickable", clickable);
    in.operation("click", [this] { click(); });
}

} // namespace sr
