#pragma once
// A scrolling area; its position is normalised: (0, 0) bottom left, (1, 1) top right.
#include <glm/glm.hpp>

#include "platform/ui/widget.h"

namespace sr {

class ScrollViewWidget : public Widget {
    SR_CLASS(ScrollViewWidget)
public:
    glm::vec2 normalizedPosition() const { return {x_, y_}; }
    void setNormalizedPosition(glm::vec2 position); // each axis kept within 0..1

    void inspect(Inspector& in) override;

private:
    float x_ = 0.0f;
    float y_ = 1.0f;
};

} // namespace sr
