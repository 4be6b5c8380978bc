#include "services/backend_device.h"

namespace sr {

// Until the platform's device identity arrives every run is one test device.
BackendDevice backendDevice(Engine&) { return {"sniper-rescue-test-device", "desktop", "linux"}; }

} // namespace sr
