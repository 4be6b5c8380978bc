#pragma once
// The result panels' share button: the level's replay, as a file the player
// can send, goes to the share sheet (a chooser titled "Share Via").
#include "platform/core/behaviour.h"

namespace sr {

class ReplayShare : public Behaviour {
    SR_CLASS(ReplayShare)
public:
    void ShareReplay();
    void inspect(Inspector& in) override;
};

} // namespace sr
