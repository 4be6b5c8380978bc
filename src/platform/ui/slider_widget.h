#pragma once
// A slider: its value always lies within its minimum and maximum; moving a
// bound pulls the value with it.
#include "platform/ui/widget.h"

namespace sr {

class SliderWidget : public Widget {
    SR_CLASS(SliderWidget)
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setMinValue(float min);
    void setMaxValue(float max);
    void setValue(float value);

    void inspect(Inspector& in) override;

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace sr
