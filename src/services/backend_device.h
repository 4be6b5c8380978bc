#pragma once
// This device as the backend login names it.
#include <string>

namespace sr {

class Engine;

struct BackendDevice {
    std::string id;   // already one-way: never the machine's own id
    std::string name;
    std::string os;
};

BackendDevice backendDevice(Engine& engine);

} // namespace sr
