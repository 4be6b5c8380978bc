/*
 * Limits the fill amount to 0..1, so 1.5 is stored as 1, and lists the image's fields for
 * inspection.
 */
#include "platform/ui/image_widget.h"

#include <algorithm>

namespace sr {

void ImageWidget::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void ImageWidget::inspect(Inspector& in) {
    in.field("sprite", sprite);
    in.field("overrideSprite", overrideSprite);
    in.field("fillAmount", fillAmount_);
}

} // namespace sr
