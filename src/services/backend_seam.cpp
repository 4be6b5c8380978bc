#include "services/backend_seam.h"

namespace sr {

// The backend client is not part of the game yet: nothing to send to.
void sendGameDataToBackend() {}

} // namespace sr
