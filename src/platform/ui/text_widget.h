#pragma once
// A line of text on screen.
#include <string>

#include "platform/ui/widget.h"

namespace sr {

class TextWidget : public Widget {
    SR_CLASS(TextWidget)
public:
    std::string text;
    float scale = 1.0f; // of the screen's text size: a title stands out
    void inspect(Inspector& in) override { in.field("text", text); }
};

} // namespace sr
