#pragma once
// Shows the coin balance once, as its screen starts.
#include "platform/core/behaviour.h"
#include "platform/ui/text_widget.h"

namespace sr {

class TotalCoins : public Behaviour {
    SR_CLASS(TotalCoins)
public:
    Ref<TextWidget> ScoreText;

    void onBeforeFirstFrame() override;
};

} // namespace sr
