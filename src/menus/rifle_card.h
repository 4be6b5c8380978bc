#pragma once
// The rifle on show, in words: its name, and its price or that it is owned;
// the buy button's caption carries the price.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_widget.h"

namespace sr {

class RifleCard : public Behaviour {
    SR_CLASS(RifleCard)
public:
    struct Rifle {
        std::string key;
        std::string name;
        int price = 0;
    };
    std::vector<Rifle> rifles;  // in weapon-table order
    std::function<int()> shown; // the index of the rifle on show
    Ref<TextWidget> nameText;
    Ref<TextWidget> priceText;
    Ref<TextWidget> buyCaption; // may stay empty (a screen without a shop)

    void onFrame() override;
};

} // namespace sr
