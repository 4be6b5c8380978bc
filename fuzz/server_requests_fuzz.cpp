// The backend's request parsers: any bytes give a checked value or an
// ApiError with a 4xx status; no other exception, no crash. The first byte
// picks the parser; a NUL splits two-part inputs (key and body, start and max,
// coding and body, query and name).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "body_encoding.h"
#include "client_address.h"
#include "request_target.h"
#include "validation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sr_server;
    if (size < 1) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto split = input.find('\0');
    const auto first = input.substr(0, split);
    const auto second = split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);
    const auto optional = [](std::string_view part) {
        return part.empty() ? std::nullopt : std::optional<std::string_view>(part);
    };
    try {
        switch (data[0] % 13) {
        case 0: parseJsonObject(input); break;
        case 1: parseDeviceLogin(input, "sniper-rescue"); break;
        case 2: parseDisplayName(input); break;
        case 3: parseUserDataWrite(first, second); break;
        case 4: checkStoredValue(first, second); break;
        case 5: parseStats(input); break;
        case 6: parsePageRange(optional(first), optional(second)); break;
        case 7: parseAroundCount(optional(input)); break;
        case 8: bearerToken(input); break;
        case 9: parseProxyLine(input); break;
        case 10: forwardedClient(input, {"10.0.0.1"}, "10.0.0.1"); break;
        case 11: decodeBody(first, std::string(second), 8192); break;
        default:
            queryParameter(first, second);
            splitTarget(input);
            isValidDeviceId(input);
            isValidDisplayName(input);
            isUserDataKey(input);
            isBoard(input);
            originationOf(input);
        }
    } catch (const ApiError& e) {
        if (e.status < 400 || e.status > 499) __builtin_trap();
    }
    return 0;
}
