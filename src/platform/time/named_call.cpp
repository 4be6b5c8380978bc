/*
 * Schedules a named operation on a behaviour; the target is looked up afresh through Ref when the
 * delay ends, and nothing runs if that gives null.
 */
#include "platform/time/named_call.h"

#include "platform/core/engine.h"
#include "platform/core/operations.h"

namespace sr {

void callOperationLater(Behaviour& target, const std::string& operation, double delaySeconds) {
    Ref<Behaviour> live(target);
    target.engine().after(delaySeconds, &target, [live, operation] {
        auto* behaviour = live.tryGet();
        if (!behaviour) return;
        behaviour->engine().guarded(*behaviour, operation.c_str(), [&] { callOperation(*behaviour, operation); });
    });
}

} // namespace sr
