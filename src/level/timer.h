#pragma once
// The level countdown: the level's time from a fixed table, shown every
// frame; once started it ticks one second of game time at a time and, on the
// first tick that finds the time used up, kills the player.
#include <optional>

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

    void StartTimerCorountine();

    // Seconds for a level 1..10; none for any other number.
    static std::optional<float> levelTime(int level);

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Countdown();
};

} // namespace sr
