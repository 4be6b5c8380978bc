/*
 * Clamps each axis of the scroll position separately, so (1.5, -0.2) is stored as (1, 0), and
 * exposes both to inspection.
 */
#include "platform/ui/scroll_view_widget.h"

#include <algorithm>

namespace sr {

void ScrollViewWidget::setNormalizedPosition(glm::vec2 position) {
    x_ = std::clamp(position.x, 0.0f, 1.0f);
    y_ = std::clamp(position.y, 0.0f, 1.0f);
}

void ScrollViewWidget::inspect(Inspector& in) {
    in.field("normalizedX", x_);
    in.field("normalizedY", y_);
}

} // namespace sr
