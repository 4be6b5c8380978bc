#pragma once
// The share button: hands a fixed text to the device's share sheet through
// the Android bridge, in a chooser titled "Share Via". Each press asks again;
// what the player picks is not reported back. The iOS bridge class carries
// nothing.
#include <string>

#include "platform/core/behaviour.h"

namespace sr {

class Share : public Behaviour {
    SR_CLASS(Share)
public:
    std::string _body;

    void ShareSimpleText();

    void inspect(Inspector& in) override;
};

class GeneralSharingiOSBridge {};

} // namespace sr
