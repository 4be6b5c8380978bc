#pragma once
// What a result panel says while it is shown: its heading, why the level was
// lost, the coins the level earned and the balance now.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_widget.h"

namespace sr {

class ResultSummary : public Behaviour {
    SR_CLASS(ResultSummary)
public:
    Ref<TextWidget> reasonText; // left empty on a won level
    Ref<TextWidget> killsText;
    Ref<TextWidget> earnedText;
    Ref<TextWidget> balanceText;

    void onFrame() override;
};

} // namespace sr
