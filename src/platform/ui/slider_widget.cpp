/*
 * Keeps the value between its bounds by passing every bound change through setValue(), which
 * therefore reports a slide input too.
 */
#include "platform/ui/slider_widget.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/replay/replay.h"

namespace sr {

void SliderWidget::setMinValue(float min) {
    min_ = min;
    // std::clamp needs ordered bounds: on a 0..1 slider a minimum of 3 lifts the maximum to 3, and
    // the value follows.
    max_ = std::max(max_, min_);
    setValue(value_);
}

void SliderWidget::setMaxValue(float max) {
    max_ = max;
    min_ = std::min(min_, max_);
    setValue(value_);
}

void SliderWidget::setValue(float value) {
    ReportedInput input(object(), InputKind::Slide, 0, {value});
    value_ = std::clamp(value, min_, max_);
}

void SliderWidget::inspect(Inspector& in) {
    in.field("minValue", min_);
    in.field("maxValue", max_);
    in.field("value", value_);
}

} // namespace sr
