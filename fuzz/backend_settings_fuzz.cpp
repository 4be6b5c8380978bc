// The backend settings: any text leaves settings the client can run with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/backend_settings.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::Log log;
    const auto s =
        sr::parseBackendSettings(std::string(reinterpret_cast<const char*>(data), size), log, "backend.json");
    for (const double seconds : {s.connectTimeoutSeconds, s.requestTimeoutSeconds, s.retryFirstSeconds})
        if (!(seconds > 0 && seconds <= 3600)) __builtin_trap();
    if (!(s.retryMaxSeconds >= s.retryFirstSeconds) || s.url.empty() || s.titleId.empty()) __builtin_trap();
    return 0;
}
