/*
 * Alternates between waiting for answers and running a frame until no call is outstanding. One
 * steady-clock deadline covers all the rounds, and the count is read again after each frame, so
 * calls made during a frame are waited for too.
 */
#include "platform/backend/backend_idle.h"

#include <chrono>

#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"

namespace sr {

bool runUntilBackendIdle(Engine& engine, double seconds) {
    auto& backend = engine.service<BackendService>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (backend.outstanding() > 0) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !backend.waitAnswered(left)) return false;
        engine.step();
    }
    return true;
}

} // namespace sr
