#pragma once
// The shop screen's way out: its back button and the back key return to the main menu.
#include "platform/core/behaviour.h"

namespace sr {

class ShopHandler : public Behaviour {
    SR_CLASS(ShopHandler)
public:
    void BackButtonClick();

    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
