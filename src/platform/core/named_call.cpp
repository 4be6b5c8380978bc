/*
 * Schedules a call by name on the target engine's timer and makes it inside that engine's guard
 * once it is due.
 */
#include "platform/core/named_call.h"

#include "platform/core/engine.h"
#include "platform/core/operations.h"

namespace sr {

void callOperationLater(Behaviour& target, const std::string& operation, double delaySeconds) {
    // The operation text is captured by value, since the caller's string may be gone when the
    // callback runs.
    target.engine().after(delaySeconds, &target, [&target, operation] {
        target.engine().guarded(target, operation.c_str(), [&] { callOperation(target, operation); });
    });
}

} // namespace sr
