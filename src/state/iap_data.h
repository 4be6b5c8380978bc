#pragma once
// Purchase flags: stored and restored, acted on by nothing.
#include "platform/core/component.h"

namespace sr {

class IAPData : public DataAsset {
    SR_CLASS(IAPData)
public:
    bool Coins2000 = false;
    bool Coins5000 = false;
    bool Coins10000 = false;
    bool NoAds = false;

    void inspect(Inspector& in) override {
        in.field("Coins2000", Coins2000);
        in.field("Coins5000", Coins5000);
        in.field("Coins10000", Coins10000);
        in.field("NoAds", NoAds);
    }
};

} // namespace sr
