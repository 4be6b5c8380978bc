/*
 * Asks the shared-files service to keep the replay as a file and hands its type and path to the
 * Android chooser; when no file comes back, it logs that and opens nothing.
 */
#include "level/replay_share.h"

#include "platform/android/android.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/replay/replay.h"

namespace sr {

void ReplayShare::ShareReplay() {
    const auto file = engine().service<SharedFiles>().keep();
    if (!file) {
        engine().log().info("Nothing to share: this run keeps no replay");
        return;
    }
    android::shareThroughChooser(engine().service<android::Bridge>(), file->type, "EXTRA_STREAM", file->path, "Share Via");
}

void ReplayShare::inspect(Inspector& in) { in.operation("ShareReplay", [this] { ShareReplay(); }); }

} // namespace sr
