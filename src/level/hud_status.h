#pragma once
// The HUD's own lines beside the rules' texts: how many zombies are left, and
// a notice when the fire control is taken away, saying why.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_widget.h"

namespace sr {

class HudStatus : public Behaviour {
    SR_CLASS(HudStatus)
public:
    Ref<TextWidget> zombiesLeft;
    Ref<TextWidget> notice;

    void onCreated() override;
    void onFrame() override;
};

} // namespace sr
