#pragma once
// The player's own settings of this device (controls, look, sound captions):
// a screen of the device, opened from the game's settings window. Each
// opening is counted and logged; headless runs stop there, the window build
// shows its panel through setPresenter.
#include <functional>

#include "platform/core/behaviour.h"

namespace sr {

class Engine;

class SettingsScreen {
public:
    using Presenter = std::function<void()>;

    explicit SettingsScreen(Engine& engine) : engine_(engine) {}

    void open();
    int openings() const { return openings_; }
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    Engine& engine_;
    int openings_ = 0;
    Presenter presenter_;
};

// A button's target for opening the screen.
class SettingsScreenLink : public Behaviour {
    SR_CLASS(SettingsScreenLink)
public:
    void inspect(Inspector& in) override;
};

} // namespace sr
