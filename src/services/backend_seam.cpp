#include "services/backend_seam.h"

#include "services/backend_manager.h"

namespace sr {

// A scene run on its own in a test has no client: nothing to send to.
void sendGameDataToBackend() {
    if (auto* backend = BackendManager::Instance.tryGet()) backend->SendGameData();
}

} // namespace sr
