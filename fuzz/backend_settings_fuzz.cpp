// The backend settings: any text is either refused with its reason or gives
// settings the client can run with.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/backend_settings.h"
#include "platform/backend/http_exchange.h"

// Turns the fuzzer's bytes into one parser call and traps, which libFuzzer reports as a crash, on
// a refusal with an empty reason or on a setting out of range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const auto read = sr::parseBackendSettings(std::string(reinterpret_cast<const char*>(data), size), "backend.json", problem);
    if (!read) {
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    const auto& s = *read;
    // The ranges are negated because every ordered comparison with NaN is false: a NaN timeout
    // fails the inner test and traps, where `seconds < shortest` would let it pass.
    for (const double seconds : {s.connectTimeoutSeconds, s.requestTimeoutSeconds})
        if (!(seconds >= sr::kShortestDeadlineSeconds && seconds <= sr::kLongestWaitSeconds)) __builtin_trap();
    if (!(s.retryFirstSeconds >= sr::kShortestRetrySeconds && s.retryMaxSeconds >= s.retryFirstSeconds &&
          s.retryMaxSeconds <= sr::kLongestWaitSeconds))
        __builtin_trap();
    if (sr::serverAddressProblem(s.url) || s.titleId.empty()) __builtin_trap();
    return 0;
}
