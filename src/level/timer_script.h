#pragma once
// The second countdown: starts by itself, takes the level's time from the
// play scene's level settings, shows minutes and seconds ("01:05") and fires
// the level controller's time-up event when it reaches exactly zero.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/text_widget.h"

namespace sr {

class TimerScript : public Behaviour {
    SR_CLASS(TimerScript)
public:
    float timeLeft = 0.0f;
    Ref<TextWidget> text;
    bool clock = false;
    float mins = 0.0f;
    float secs = 0.0f;
    bool LevelCompleteOrFailed = false;

    static std::string format(float seconds);

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Step();
};

} // namespace sr
