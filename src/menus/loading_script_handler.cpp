/*
 * Starts the load before the first frame, then a sequence copies its progress to the bar and the
 * text once per frame until it is done.
 */
#include "menus/loading_script_handler.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"

namespace sr {

namespace {
// The platform's progress stops at 0.9 once only activation is left.
constexpr float kLoadedProgress = 0.9f;
} // namespace

std::string loadingPercent(float share) {
    char text[32];
    // The g format drops trailing zeros: a share of 0.5 gives "50%" and 1 gives "100%".
    std::snprintf(text, sizeof text, "%.7g%%", static_cast<double>(share * 100.0f));
    return text;
}

void LoadingScriptHandler::onBeforeFirstFrame() { startSequence(LoadAsynchronously()); }

Sequence LoadingScriptHandler::LoadAsynchronously() {
    const auto load = engine().loadSceneAsync(LoadScene);
    while (!load->isDone) {
        // Progress 0.45 becomes a share of 0.5 and 0.9 becomes 1; the clamp holds anything higher
        // at a full bar.
        const float share = std::clamp(load->progress / kLoadedProgress, 0.0f, 1.0f);
        LoadingBar->setFillAmount(share);
        LoadingProgress->text = loadingPercent(share);
        // Gives the frame back to the engine; without it the loop would block the thread while
        // waiting.
        co_await nextFrame();
    }
}

void LoadingScriptHandler::inspect(Inspector& in) {
    in.field("LoadScene", LoadScene);
    in.operation("LoadLeve", std::function<void(int)>([this](int n) { LoadLeve(n); }));
}

} // namespace sr
