#pragma once
// The level countdown: the level's time from its table, shown every
// frame; once started it ticks one second of game time at a time and, on the
// first tick that finds the time used up, kills the player.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_widget.h"

namespace sr {

class Timer : public Behaviour {
    SR_CLASS(Timer)
public:
    static Ref<Timer> instance;
    float timeleft = 0.0f;
    Ref<TextWidget> timerText;
    Ref<SceneObject> player; // carries the player damage
    bool timerStart = false;
    std::vector<float> levelTimes; // seconds, index = level number - 1; authored from the level records

    void StartTimerCorountine();

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Countdown();
};

} // namespace sr
