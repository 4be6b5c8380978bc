#include "frontend/backend_commands.h"

#include <chrono>
#include <cmath>

#include "platform/backend/backend_service.h"

namespace sr {

namespace {

constexpr double kDefaultIdleSeconds = 10.0;

std::optional<std::string> checkSeconds(const ScenarioLine& l) {
    if (auto r = needWords(l, 0, 1)) return r;
    if (l.words.empty()) return std::nullopt;
    const auto v = asNumber(l.words[0]);
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > 600) return "expects seconds above 0 and up to 600";
    return std::nullopt;
}

// Each round waits until every call sent so far is answered, then runs one
// frame to hand the replies over, so the frames a scenario sees depend only on
// what was asked, never on how fast the server was.
void waitForBackend(ScenarioContext& ctx, double seconds) {
    auto& backend = ctx.engine.service<BackendService>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (backend.outstanding() > 0) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !backend.waitAnswered(left))
            throw ScenarioFailure{"the backend was still busy after " + formatNumber(seconds) + " s"};
        ctx.frames(1);
    }
}

} // namespace

void addBackendCommands(ScenarioCommands& c) {
    c["backend-idle"] = {"backend-idle [SECONDS]", checkSeconds, [](ScenarioContext& ctx, const ScenarioLine& l) {
                             waitForBackend(ctx, l.words.empty() ? kDefaultIdleSeconds : *asNumber(l.words[0]));
                         }};
}

} // namespace sr
