#pragma once
// The main menu's weekly challenge button: this week's generated level,
// straight into the play scene with the loaned rifle. The weapon screen and
// level selection stay the ten levels' own.
#include "platform/core/behaviour.h"

namespace sr {

class WeeklyChallengeMenu : public Behaviour {
    SR_CLASS(WeeklyChallengeMenu)
public:
    void PlayWeeklyChallenge();

    void inspect(Inspector& in) override;
};

} // namespace sr
