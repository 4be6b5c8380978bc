// The backend settings: any text is either refused with its reason or gives
// settings the client can run with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/backend_settings.h"
#include "platform/backend/http_exchange.h"
#include "platform/text/data_node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sr::BackendSettings s;
    try {
        s = sr::readBackendSettings(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const sr::DataError&) {
        return 0;
    }
    for (const double seconds : {s.connectTimeoutSeconds, s.requestTimeoutSeconds})
        if (!(seconds >= sr::kShortestDeadlineSeconds && seconds <= sr::kLongestWaitSeconds)) __builtin_trap();
    if (!(s.retryFirstSeconds >= sr::kShortestRetrySeconds && s.retryMaxSeconds >= s.retryFirstSeconds &&
          s.retryMaxSeconds <= sr::kLongestWaitSeconds))
        __builtin_trap();
    if (sr::serverAddressProblem(s.url) || s.titleId.empty()) __builtin_trap();
    return 0;
}
