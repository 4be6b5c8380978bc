#pragma once
// Keeps showing the coin balance: read again every frame, so free coins and
// purchases show on the next frame.
#include "platform/core/behaviour.h"
#include "platform/ui/text_widget.h"

namespace sr {

class UpdateCoins : public Behaviour {
    SR_CLASS(UpdateCoins)
public:
    Ref<TextWidget> coinText;
    int score = 0;

    void onBeforeFirstFrame() override { show(); }
    void onFrame() override { show(); }
    void inspect(Inspector& in) override { in.field("score", score); }

private:
    void show();
};

} // namespace sr
