/*
 * Both answers to the offer end at UIManager::Instance: accepting invokes its event within the
 * call, while refusing reaches it only from the callback that ends the window's shrink.
 */
#include "level/watch_video_handler.h"

#include "level/ui_manager.h"
#include "platform/ui/tween.h"

namespace sr {

namespace {
constexpr double kCloseSeconds = 0.25;
} // namespace

void WatchVideoHandler::WatchVideo() { UIManager::Instance->OnWatchVideoSuccessfully.invoke(); }

void WatchVideoHandler::NoThanksBtnClicked() {
    auto* window = WatchVideoPannel->child(0);
    if (!window) throw MissingReference("window under \"" + WatchVideoPannel->name() + "\"");
    // The unscaled clock keeps the shrink running even at time scale 0. The callback carries its
    // own panel reference, so it needs nothing from this handler.
    tweenScale(*window, 0.0f, kCloseSeconds, Ease::InBounce, TweenClock::Unscaled, [panel = WatchVideoPannel] {
        panel->setActive(false);
        UIManager::Instance->OnLevelFailedPannelShow();
    });
}

void WatchVideoHandler::inspect(Inspector& in) {
    in.field("WatchVideoBtn", WatchVideoBtn);
    in.field("NoThanksBtn", NoThanksBtn);
    in.field("WatchVideoPannel", WatchVideoPannel);
    in.operation("WatchVideo", [this] { WatchVideo(); });
    in.operation("NoThanksBtnClicked", [this] { NoThanksBtnClicked(); });
}

} // namespace sr
