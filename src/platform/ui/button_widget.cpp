#include "platform/ui/button_widget.h"

#include "platform/core/engine.h"

namespace sr {

bool ButtonWidget::click() {
    if (!clickable || !object().activeInHierarchy()) return false;
    // Each binding runs guarded: a scene error in one is logged and the others still run.
    for (const auto& binding : std::vector(onClick.bindings())) {
        if (auto* target = binding.target.tryGet())
            engine().guarded(*target, "click", [&] { invokeBinding(binding); });
        else
            invokeBinding(binding); // logs the missing target
    }
    return true;
}

void ButtonWidget::inspect(Inspector& in) {
    in.field("clickable", clickable);
    in.operation("click", [this] { click(); });
}

} // namespace sr
