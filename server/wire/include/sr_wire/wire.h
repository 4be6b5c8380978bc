// The one statement of what the game's client and sniper-rescue-server say to
// each other: routes, query parameters, JSON members, error codes and limits.
// Both sides spell every name through here, so renaming one breaks the build
// on both sides at once instead of failing between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sr_wire {

namespace route {
inline constexpr const char* kDeviceLogin = "/v1/auth/device";
inline constexpr const char* kDisplayName = "/v1/account/display-name";
inline constexpr const char* kUserData = "/v1/user-data";       // GET; PUT on kUserData/KEY
inline constexpr const char* kStats = "/v1/stats";
inline constexpr const char* kLeaderboards = "/v1/leaderboards"; // GET kLeaderboards/BOARD
inline constexpr const char* kAroundMe = "around-me";            // GET kLeaderboards/BOARD/around-me
inline constexpr const char* kHealth = "/v1/health";
// POST a weekly challenge's score with its replay; GET kChallengeScores/ID: how its check went
inline constexpr const char* kChallengeScores = "/v1/challenge-scores";

inline std::string userData(std::string_view key) { return std::string(kUserData) + "/" + std::string(key); }
inline std::string leaderboard(std::string_view board)
{
    return std::string(kLeaderboards) + "/" + std::string(board);
}
inline std::string aroundMe(std::string_view board) { return leaderboard(board) + "/" + kAroundMe; }
inline std::string challengeScore(std::string_view id) { return std::string(kChallengeScores) + "/" + std::string(id); }
} // namespace route

namespace query {
inline constexpr const char* kStart = "start";
inline constexpr const char* kMax = "max";
inline constexpr const char* kCount = "count";
inline constexpr const char* kPeriod = "period"; // absent: all time
} // namespace query

namespace period {
inline constexpr const char* kWeekly = "weekly"; // this ISO week, UTC
} // namespace period

namespace field {
// login
inline constexpr const char* kTitleId = "titleId";
inline constexpr const char* kProvider = "provider";
inline constexpr const char* kDeviceId = "deviceId";
inline constexpr const char* kDeviceName = "deviceName";
inline constexpr const char* kOs = "os";
inline constexpr const char* kCreate = "create";
inline constexpr const char* kAccountId = "accountId";
inline constexpr const char* kCreated = "created";
inline constexpr const char* kSessionToken = "sessionToken";
inline constexpr const char* kExpiresAt = "expiresAt";
// account and user data
inline constexpr const char* kDisplayName = "displayName";
inline constexpr const char* kData = "data";
inline constexpr const char* kKey = "key";
inline constexpr const char* kValue = "value";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kExpectedVersion = "expectedVersion";
inline constexpr const char* kRequestId = "requestId";
// statistics and boards
inline constexpr const char* kStats = "stats";
inline constexpr const char* kName = "name";
inline constexpr const char* kEntries = "entries";
inline constexpr const char* kTotal = "total";
inline constexpr const char* kPosition = "position";
inline constexpr const char* kScore = "score";
inline constexpr const char* kOrigination = "origination";
// errors and health
inline constexpr const char* kError = "error";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kCurrent = "current";
inline constexpr const char* kOk = "ok";
inline constexpr const char* kStore = "store";
// weekly challenge uploads
inline constexpr const char* kWeek = "week";
inline constexpr const char* kReplay = "replay"; // the replay file, base64
inline constexpr const char* kId = "id";
inline constexpr const char* kStatus = "status"; // "pending", "accepted" or "refused"
inline constexpr const char* kReason = "reason";
inline constexpr const char* kPlayer = "player"; // the account a replay was recorded by, as the verifier reads it
} // namespace field

namespace challenge_status {
inline constexpr const char* kPending = "pending";
inline constexpr const char* kAccepted = "accepted";
inline constexpr const char* kRefused = "refused";
} // namespace challenge_status

namespace header {
inline constexpr const char* kAuthorization = "Authorization";
inline constexpr const char* kBearerPrefix = "Bearer ";
inline constexpr const char* kRetryAfter = "Retry-After";
inline constexpr const char* kWwwAuthenticate = "WWW-Authenticate";
} // namespace header

namespace provider {
inline constexpr const char* kCustom = "custom";
inline constexpr const char* kAndroid = "android";
inline constexpr const char* kIos = "ios";
} // namespace provider

namespace origination {
inline constexpr const char* kCustomId = "CustomId";
inline constexpr const char* kAndroidDevice = "AndroidDevice";
inline constexpr const char* kIosDevice = "IOSDevice";
} // namespace origination

namespace key {
inline constexpr const char* kGameData = "GameData";
inline constexpr const char* kInAppPurchasesData = "InAppPurchasesData";
} // namespace key

namespace board {
inline constexpr const char* kTotalScore = "TotalScore";
// Weekly challenge scores, only as their replays gave them: no statistic reaches it.
inline constexpr const char* kWeeklyChallenge = "WeeklyChallenge";
} // namespace board

namespace error {
inline constexpr const char* kBadJson = "bad_json";
inline constexpr const char* kBadRequest = "bad_request";
inline constexpr const char* kInvalidDeviceId = "invalid_device_id";
inline constexpr const char* kInvalidDisplayName = "invalid_display_name";
inline constexpr const char* kInvalidValue = "invalid_value";
inline constexpr const char* kStatOutOfRange = "stat_out_of_range";
inline constexpr const char* kInvalidRange = "invalid_range";
inline constexpr const char* kUnauthorized = "unauthorized";
inline constexpr const char* kWrongTitle = "wrong_title";
inline constexpr const char* kNotFound = "not_found";
inline constexpr const char* kAccountNotFound = "account_not_found";
inline constexpr const char* kMethodNotAllowed = "method_not_allowed";
inline constexpr const char* kVersionConflict = "version_conflict";
inline constexpr const char* kTooLarge = "too_large";
inline constexpr const char* kRateLimited = "rate_limited";
inline constexpr const char* kInternal = "internal";
inline constexpr const char* kStoreUnavailable = "store_unavailable";
inline constexpr const char* kInvalidReplay = "invalid_replay";
inline constexpr const char* kVerifierBusy = "verifier_busy";
inline constexpr const char* kNoVerifier = "no_verifier";
} // namespace error

namespace limit {
inline constexpr std::size_t kBodyBytes = 8 * 1024;       // decompressed, whatever the framing
inline constexpr std::size_t kStoredValueBytes = 2 * 1024;
inline constexpr std::size_t kDeviceIdMinBytes = 16;
inline constexpr std::size_t kDeviceIdMaxBytes = 128;
inline constexpr std::size_t kDeviceTextBytes = 256;      // deviceName, os
inline constexpr std::size_t kDisplayNameCodePoints = 32;
inline constexpr std::size_t kRequestIdBytes = 128;
inline constexpr std::size_t kStatsPerRequest = 8;
inline constexpr std::int64_t kStatMax = 2147483647;
inline constexpr std::int64_t kPageStartMax = 10000;
inline constexpr std::int64_t kPageMax = 100;             // max, and around-me's count
inline constexpr std::int64_t kAroundCountDefault = 10;
// A challenge upload's replay travels in the body, so kBodyBytes bounds it too.
inline constexpr std::size_t kReplayBytes = 5 * 1024;
} // namespace limit

// What the server runs to check an upload: the game, headless, on the replay
// file; it prints one line {"week":WEEK,"score":N} and exits 0, or exits
// otherwise when the replay does not play.
namespace verifier {
inline constexpr const char* kHeadless = "--headless";
inline constexpr const char* kReplay = "--replay";
inline constexpr const char* kVerifyScore = "--verify-score";
} // namespace verifier

} // namespace sr_wire
