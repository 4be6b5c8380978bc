#pragma once
// A picture on screen. The override sprite, when set, is drawn instead of the
// sprite; the fill amount (0..1) shows part of a filled image, as a bar does.
#include <string>

#include "platform/ui/widget.h"

namespace sr {

class ImageWidget : public Widget {
    SR_CLASS(ImageWidget)
public:
    std::string sprite;         // sprite names; empty means none
    std::string overrideSprite;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // The sprite a presenter draws.
    const std::string& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    void inspect(Inspector& in) override;

private:
    float fillAmount_ = 1.0f;
};

} // namespace sr
