#pragma once
// Game time. Scaled time stops at time scale 0 and slows at 0.1; unscaled time
// always follows the frames. Waits compare with kTimeEpsilon, so twelve frames
// of 1/60 s reach a 0.2 s wait on the twelfth frame, not one late.
namespace sr {

inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;
inline constexpr double kTimeEpsilon = 1e-6;

class Clock {
public:
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // While held, scaled time stands still whatever the scale: a full-screen
    // advert stops the game behind it, as a phone's game loop stops.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    double deltaTime() const { return deltaTime_; }           // scaled, this frame
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }                      // scaled, since start
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frame_; }

    // Begins a frame of the given real length.
    void advance(double unscaledDelta) {
        ++frame_;
        unscaledDelta_ = unscaledDelta;
        deltaTime_ = held_ ? 0.0 : unscaledDelta * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledDelta;
    }

private:
    double timeScale_ = 1.0;
    double deltaTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long frame_ = 0;
    bool held_ = false;
};

} // namespace sr
