// Request parsing as pure functions: text in, a checked value out, or an
// ApiError naming what was wrong. Nothing here touches the network or a store.
#pragma once

#include "api_error.h"
#include "sr_wire/display_name.h"
#include "sr_wire/wire.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sr_server {

// The body as a JSON object (400 bad_json otherwise).
nlohmann::json parseJsonObject(std::string_view body);

struct DeviceLoginRequest {
    std::string provider; // "custom", "android", "ios"
    std::string deviceId;
    std::string deviceName;
    std::string os;
    bool create = true;
};
// 403 wrong_title unless titleId matches; 400 invalid_device_id, invalid_value.
DeviceLoginRequest parseDeviceLogin(std::string_view body, std::string_view titleId);
bool isValidDeviceId(std::string_view id);
// How an account made through this provider shows on the boards.
std::string originationOf(std::string_view provider);

using sr_wire::isValidDisplayName;
// nullopt clears the name ("" or null); 400 invalid_display_name.
std::optional<std::string> parseDisplayName(std::string_view body);

bool isUserDataKey(std::string_view key);
struct UserDataWriteRequest {
    std::string value;
    int64_t expectedVersion = 0;
    std::string requestId;
};
UserDataWriteRequest parseUserDataWrite(std::string_view key, std::string_view body);
// A stored value is a small JSON object whose known members are well typed.
void checkStoredValue(std::string_view key, std::string_view value);

struct StatUpdate {
    std::string name;
    int64_t value = 0;
};
std::vector<StatUpdate> parseStats(std::string_view body);
bool isBoard(std::string_view name);
// Boards a statistic may be sent to; the weekly challenge's takes verified replays only.
bool isStatistic(std::string_view name);

struct ChallengeUploadRequest {
    std::string week;
    int64_t score = 0;
    std::string replay; // decoded
};
// 400 invalid_value for the week or score, 400 invalid_replay for a replay
// that is not base64url of a replay file of at most limit::kReplayBytes.
ChallengeUploadRequest parseChallengeUpload(std::string_view body);

struct PageRange {
    int64_t start = 0;
    int64_t max = 100;
};
// Query parameters as sent (nullopt when absent); 400 invalid_range.
PageRange parsePageRange(std::optional<std::string_view> start, std::optional<std::string_view> max);
int64_t parseAroundCount(std::optional<std::string_view> count);

// The token of "Bearer TOKEN", or nothing when the header does not have that shape.
std::optional<std::string> bearerToken(std::string_view authorization);

} // namespace sr_server
