/*
 * Simulates advert loads and shows by queueing work on the engine's main thread. Timed waits go
 * through when, which posts itself again until its condition holds: loads count frames, shows
 * watch unscaled time. A full-screen show is entered in onScreen_ and closers_ under one id and
 * ends in endShow. Queued work captures this, so the network must outlive it.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

namespace {
constexpr int kMaxBackoffDoublings = 5;
}

AdNetwork::AdNetwork(Engine& engine) : engine_(engine), settings_(loadAdSettings(defaultAdSettingsPath(), engine.log())) {}

int AdNetwork::delayFrames(AdKind kind) const {
    // With loadFrames at 3, no failure gives 3 frames, one gives 6, two give 12, and from the
    // fifth on the wait stays at 96.
    const int failures = std::min(failuresInRow_[static_cast<std::size_t>(kind)], kMaxBackoffDoublings);
    return std::max(1, settings_.simulation.loadFrames) << failures;
}

void AdNetwork::load(AdKind kind, std::function<void(const AdFill&)> done) {
    afterFrames(delayFrames(kind), [this, kind, done = std::move(done)] {
        const AdFill fill = settings_.simulation.fillOf(kind);
        auto& failures = failuresInRow_[static_cast<std::size_t>(kind)];
        // The count changes before done runs, so a reload started inside done already gets the new
        // delay.
        failures = fill.loaded ? 0 : failures + 1;
        done(fill);
    });
}

void AdNetwork::later(std::function<void()> work) { engine_.post(std::move(work)); }

void AdNetwork::when(std::function<bool()> due, std::function<void()> work) {
    // Even a condition that already holds waits for the queue, so work does not run inside the
    // call to when. The lambda is mutable so that both callables can be moved into the next round.
    later([this, due = std::move(due), work = std::move(work)]() mutable {
        if (due()) work();
        else when(std::move(due), std::move(work));
    });
}

void AdNetwork::afterFrames(int frames, std::function<void()> work) {
    const long target = engine_.clock().frameCount() + frames;
    when([this, target] { return engine_.clock().frameCount() >= target; }, std::move(work));
}

// Adverts run on the real clock: the game is often paused beneath them.
void AdNetwork::atUnscaled(double time, std::function<void()> work) {
    when([this, time] { return engine_.clock().unscaledTime() >= time - kTimeEpsilon; }, std::move(work));
}

// No closer is registered for this id, so endShow ignores it and the caller has to use
// takeOffScreen.
int AdNetwork::putOnScreen(AdKind kind, const std::string& unit) {
    onScreen_.push_back({nextId_, kind, unit});
    return nextId_++;
}

int AdNetwork::showFullScreen(AdKind kind, const std::string& unit, std::function<void()> closed) {
    // The 0 only fills the id's place; showFor assigns the real one.
    return showFor({0, kind, unit}, std::move(closed));
}

int AdNetwork::showClickThrough(const std::string& unit, std::function<void()> closed) {
    return showFor({0, AdKind::Banner, unit, true}, std::move(closed));
}

int AdNetwork::showFor(AdOnScreen ad, std::function<void()> closed) {
    const int id = ad.id = nextId_++;
    onScreen_.push_back(std::move(ad));
    closers_[id] = std::move(closed);
    atUnscaled(engine_.clock().unscaledTime() + settings_.simulation.showSeconds, [this, id] { endShow(id); });
    return id;
}

void AdNetwork::endShow(int id) {
    const auto it = closers_.find(id);
    if (it == closers_.end()) return; // closed already
    // The closer is taken out of the map and the advert off the screen before closed runs. It may
    // therefore show another advert, and a later endShow for this id, such as the timer's, finds
    // nothing to do.
    const std::function<void()> closed = std::move(it->second);
    closers_.erase(it);
    takeOffScreen(id);
    closed();
}

bool AdNetwork::fullScreenShowing() const {
    // A click-through page has the Banner kind but covers the game, hence the second test.
    return std::any_of(onScreen_.begin(), onScreen_.end(),
                       [](const AdOnScreen& ad) { return ad.kind != AdKind::Banner || ad.clickThrough; });
}

void AdNetwork::takeOffScreen(int id) {
    std::erase_if(onScreen_, [id](const AdOnScreen& ad) { return ad.id == id; });
}

bool AdNetwork::isShowing(AdKind kind) const {
    return std::any_of(onScreen_.begin(), onScreen_.end(),
                       [kind](const AdOnScreen& ad) { return ad.kind == kind && !ad.clickThrough; });
}

void AdNetwork::log(const std::string& line) { engine_.log().info(line); }

} // namespace sr
