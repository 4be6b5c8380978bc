#pragma once
// The simulated ad network behind both ad SDK stand-ins (one per engine):
// loads complete after a few frames with the scripted fill, adverts stay "on
// screen" for their length, and every result arrives later through the
// engine's main-thread queue. After repeated failed loads of a kind the network
// waits longer (doubling, capped), so an immediate reload never spins.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_settings.h"

namespace sr {

class Engine;

struct AdOnScreen {
    int id;
    AdKind kind;
    std::string unit;          // ad unit or placement id
    bool clickThrough = false; // the page a tapped banner opened, not an advert
};

class AdNetwork {
public:
    explicit AdNetwork(Engine& engine);

    // Scripting: tests and scenarios change fill, outcomes and timing here.
    AdSettings& settings() { return settings_; }
    const AdSettings& settings() const { return settings_; }

    // Runs done(fill) after the load delay of that kind, with the fill in force then.
    void load(AdKind kind, std::function<void(const AdFill&)> done);
    // Runs work on the main thread in a later frame.
    void later(std::function<void()> work);

    // Marks an advert on screen until it is taken off.
    int putOnScreen(AdKind kind, const std::string& unit);
    // Marks a full-screen advert on screen for its length, then takes it off and runs closed.
    int showFullScreen(AdKind kind, const std::string& unit, std::function<void()> closed);
    // The page a tapped banner opens, on screen as long as an advert; the
    // banner beneath it is still the one advert of its kind.
    int showClickThrough(const std::string& unit, std::function<void()> closed);
    void takeOffScreen(int id);
    // Ends a full-screen advert or page: off screen, and its closed work runs;
    // at its time, or earlier from its close button. Once only.
    void endShow(int id);
    // Whether a full-screen advert or a banner's page covers the game.
    bool fullScreenShowing() const;
    // Adverts of that kind on screen, click-through pages not counted.
    bool isShowing(AdKind kind) const;
    const std::vector<AdOnScreen>& onScreen() const { return onScreen_; }

    void log(const std::string& line);

private:
    // Checks due() once a frame on the main-thread queue and runs work when it holds.
    void when(std::function<bool()> due, std::function<void()> work);
    void afterFrames(int frames, std::function<void()> work);
    void atUnscaled(double time, std::function<void()> work);
    int delayFrames(AdKind kind) const;
    int showFor(AdOnScreen ad, std::function<void()> closed);

    Engine& engine_;
    AdSettings settings_;
    std::array<int, kAdKinds> failuresInRow_{};
    std::vector<AdOnScreen> onScreen_;
    std::map<int, std::function<void()>> closers_; // of full-screen adverts still up
    int nextId_ = 1;
};

} // namespace sr
