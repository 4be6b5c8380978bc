/*
 * Turns request bodies, query values and the authorization header into checked values before they
 * are used further. The body parsers start from parseJsonObject, test each member's presence and
 * type before reading it, and leave through refuse with a status and an error code at the first
 * thing that does not fit. The small helpers mostly answer with a bool or an optional, so that
 * each caller picks its own error. No state is kept between calls.
 */
#include "validation.h"

#include "sr_wire/base64url.h"
#include "sr_wire/iso_week.h"
#include "sr_wire/utf8.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sr_server {

using nlohmann::json;
using sr_wire::decodeUtf8;
namespace field = sr_wire::field;
namespace limit = sr_wire::limit;
namespace wire_error = sr_wire::error;

namespace {

// How every replay file of the game begins.
constexpr const char* kReplayMagic = "SRREPLAY ";

// noreturn matters to the callers: after a failed test they go on to use the iterator or optional
// without an else, which holds only because this throws.
[[noreturn]] void refuse(int status, const char* code, const std::string& message)
{
    throw ApiError(status, code, message);
}

// An integer member within [lo, hi], or nothing for any other JSON value.
std::optional<int64_t> integerIn(const json& v, int64_t lo, int64_t hi)
{
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and one above the int64 range would turn negative when read as int64_t. This branch tests hi
    // alone, so lo must not be above 0 and hi not below it; the callers here pass 0 as lo.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return i;
    }
    // Fractions end here, and so does 5.0, which JSON parsing keeps as a floating-point number.
    return std::nullopt;
}

// The limit counts bytes, not characters, and is tested first so that an overlong text is not
// decoded.
bool isValidUtf8Text(std::string_view text, size_t maxBytes)
{
    return text.size() <= maxBytes && decodeUtf8(text).has_value();
}

std::string optionalText(const json& body, const char* member, size_t maxBytes)
{
    auto it = body.find(member);
    // A missing member, a null and an empty string all come out as the empty string.
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string() || !isValidUtf8Text(it->get_ref<const std::string&>(), maxBytes))
        refuse(400, wire_error::kInvalidValue, std::string(member) + " must be a string of at most " +
                                         std::to_string(maxBytes) + " bytes");
    return it->get<std::string>();
}

struct MemberRule {
    const char* name;
    enum Kind { Count, Flag, NameOrNull } kind;
};

// Only the type or range of a member that is present is checked. None of these is required, and
// members not listed here pass through checkMembers untested.
constexpr std::array<MemberRule, 8> kGameDataMembers{{
    {"LevelCompleted", MemberRule::Count}, {"WeaponSelected", MemberRule::Count},
    {"TotalScores", MemberRule::Count},    {"Coins", MemberRule::Count},
    {"Gems", MemberRule::Count},           {"PlayerName", MemberRule::NameOrNull},
    {"SetPlayerName", MemberRule::Flag},   {"RemoveAds", MemberRule::Flag},
}};

constexpr std::array<MemberRule, 4> kPurchaseMembers{{
    {"Coins2000", MemberRule::Flag}, {"Coins5000", MemberRule::Flag},
    {"Coins10000", MemberRule::Flag}, {"NoAds", MemberRule::Flag},
}};

bool memberFits(const json& v, MemberRule::Kind kind)
{
    switch (kind) {
    case MemberRule::Count: return integerIn(v, 0, limit::kStatMax).has_value();
    case MemberRule::Flag: return v.is_boolean();
    case MemberRule::NameOrNull: return v.is_null() || v.is_string();
    }
    // Reached only by a value outside the enum, which then fits nothing.
    return false;
}

template <size_t N>
void checkMembers(const json& object, const std::array<MemberRule, N>& rules)
{
    for (const auto& rule : rules) {
        auto it = object.find(rule.name);
        if (it != object.end() && !memberFits(*it, rule.kind))
            refuse(400, wire_error::kInvalidValue, std::string("member ") + rule.name + " has the wrong type or range");
    }
}

bool isPrintableAscii(std::string_view s, size_t maxBytes)
{
    // Space (0x20) is refused as well as control characters. Bytes from 0x80 up fail whether char
    // is signed or not: as negative values they miss the first bound, as large ones the second.
    return !s.empty() && s.size() <= maxBytes &&
           std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::optional<int64_t> decimal(std::string_view text)
{
    // Nine digits at most, so the value stays at or below 999999999 and the sum cannot overflow. A
    // sign is no digit and is refused; "042" gives 0, 4, then 42.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int64_t queryInteger(std::optional<std::string_view> text, int64_t fallback, int64_t lo, int64_t hi,
                     const char* name)
{
    // Only a missing parameter takes the fallback. One that is present but empty fails in decimal
    // and is refused.
    if (!text) return fallback;
    auto value = decimal(*text);
    if (!value || *value < lo || *value > hi)
        refuse(400, wire_error::kInvalidRange,
               std::string(name) + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
    return *value;
}

} // namespace

json parseJsonObject(std::string_view body)
{
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value, so
    // it gets the same refusal as a body that is an array or a number.
    json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        refuse(400, wire_error::kBadJson, "the body must be one JSON object");
    return parsed;
}

bool isValidDeviceId(std::string_view id)
{
    if (id.size() < limit::kDeviceIdMinBytes || id.size() > limit::kDeviceIdMaxBytes) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == ':' || c == '-';
    });
}

// A provider other than the two named counts as a custom id, so a new one needs its own line here
// and in parseDeviceLogin's test.
std::string originationOf(std::string_view provider)
{
    if (provider == sr_wire::provider::kAndroid) return sr_wire::origination::kAndroidDevice;
    if (provider == sr_wire::provider::kIos) return sr_wire::origination::kIosDevice;
    return sr_wire::origination::kCustomId;
}

DeviceLoginRequest parseDeviceLogin(std::string_view body, std::string_view titleId)
{
    json j = parseJsonObject(body);
    auto title = j.find(field::kTitleId);
    // The title is judged before the other members, so a client of another title gets 403 whatever
    // else its body holds. The order of the tests counts too: get_ref throws a type error of its
    // own on a value that is not a string.
    if (title == j.end() || !title->is_string() || title->get_ref<const std::string&>() != titleId)
        refuse(403, wire_error::kWrongTitle, "this server does not serve that title");

    DeviceLoginRequest request;
    auto provider = j.find(field::kProvider);
    if (provider == j.end() || !provider->is_string())
        refuse(400, wire_error::kInvalidValue, "provider must be custom, android or ios");
    request.provider = provider->get<std::string>();
    // The comparison is exact, so a provider in other letter case is refused.
    if (request.provider != sr_wire::provider::kCustom && request.provider != sr_wire::provider::kAndroid &&
        request.provider != sr_wire::provider::kIos)
        refuse(400, wire_error::kInvalidValue, "provider must be custom, android or ios");

    auto device = j.find(field::kDeviceId);
    if (device == j.end() || !device->is_string() || !isValidDeviceId(device->get_ref<const std::string&>()))
        refuse(400, wire_error::kInvalidDeviceId, "deviceId must be 16-128 characters of A-Z a-z 0-9 . _ : -");
    request.deviceId = device->get<std::string>();

    request.deviceName = optionalText(j, field::kDeviceName, limit::kDeviceTextBytes);
    request.os = optionalText(j, field::kOs, limit::kDeviceTextBytes);
    // A missing create keeps the default of the request struct, but a null is refused, unlike for
    // the optional texts above.
    if (auto create = j.find(field::kCreate); create != j.end()) {
        if (!create->is_boolean()) refuse(400, wire_error::kInvalidValue, "create must be true or false");
        request.create = create->get<bool>();
    }
    return request;
}

// nullopt means that the name is to be cleared, which a null or an empty string asks for. A
// missing member is refused instead, so an empty object cannot clear a name by accident.
std::optional<std::string> parseDisplayName(std::string_view body)
{
    json j = parseJsonObject(body);
    auto name = j.find(field::kDisplayName);
    if (name == j.end() || !(name->is_string() || name->is_null()))
        refuse(400, wire_error::kInvalidDisplayName, "displayName must be a string");
    if (name->is_null() || name->get_ref<const std::string&>().empty()) return std::nullopt;
    const auto& text = name->get_ref<const std::string&>();
    if (!isValidDisplayName(text))
        refuse(400, wire_error::kInvalidDisplayName,
               "a display name is 1-32 characters, not only blanks or invisible ones, without control characters");
    return text;
}

bool isUserDataKey(std::string_view key)
{
    return key == sr_wire::key::kGameData || key == sr_wire::key::kInAppPurchasesData;
}

void checkStoredValue(std::string_view key, std::string_view value)
{
    // The size is tested before the parse, so an overlong text is not parsed at all.
    if (value.size() > limit::kStoredValueBytes)
        refuse(400, wire_error::kInvalidValue, "a stored value is at most 2048 bytes");
    json parsed = json::parse(value.begin(), value.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        refuse(400, wire_error::kInvalidValue, "a stored value is the text of one JSON object");
    // Every key but the game data one is checked by the purchase rules, so the caller has to test
    // the key with isUserDataKey first.
    if (key == sr_wire::key::kGameData) checkMembers(parsed, kGameDataMembers);
    else checkMembers(parsed, kPurchaseMembers);
}

UserDataWriteRequest parseUserDataWrite(std::string_view key, std::string_view body)
{
    json j = parseJsonObject(body);
    UserDataWriteRequest request;
    // The record travels as JSON text inside a JSON string. checkStoredValue parses it only to
    // judge it; the text is kept as it was sent, with its spacing and member order.
    auto value = j.find(field::kValue);
    if (value == j.end() || !value->is_string())
        refuse(400, wire_error::kInvalidValue, "value must be the record's JSON text");
    request.value = value->get<std::string>();
    checkStoredValue(key, request.value);

    auto expected = j.find(field::kExpectedVersion);
    std::optional<int64_t> version;
    // A missing member and one that is no whole number from 0 up both leave version empty, so one
    // refusal covers both.
    if (expected != j.end()) version = integerIn(*expected, 0, std::numeric_limits<int64_t>::max());
    if (!version) refuse(400, wire_error::kInvalidValue, "expectedVersion must be a whole number, 0 to create");
    request.expectedVersion = *version;

    // Missing or null leaves requestId empty, which the store takes as no replay protection. An
    // empty string is refused, so a client cannot lose that protection unawares.
    if (auto id = j.find(field::kRequestId); id != j.end() && !id->is_null()) {
        if (!id->is_string() || !isPrintableAscii(id->get_ref<const std::string&>(), limit::kRequestIdBytes))
            refuse(400, wire_error::kInvalidValue, "requestId must be 1-128 visible ASCII characters");
        request.requestId = id->get<std::string>();
    }
    return request;
}

bool isBoard(std::string_view name)
{
    return name == sr_wire::board::kTotalScore || name == sr_wire::board::kWeeklyChallenge;
}

// Narrower than isBoard: the weekly challenge is a board but no statistic, so parseStats refuses a
// score for it.
bool isStatistic(std::string_view name) { return name == sr_wire::board::kTotalScore; }

ChallengeUploadRequest parseChallengeUpload(std::string_view body)
{
    json j = parseJsonObject(body);
    ChallengeUploadRequest request;
    auto week = j.find(field::kWeek);
    // The week is parsed only to judge it; the request keeps the text as sent.
    if (week == j.end() || !week->is_string() || !sr_wire::parseIsoWeek(week->get_ref<const std::string&>()))
        refuse(400, wire_error::kInvalidValue, "week is an ISO week such as 2027-W01");
    request.week = week->get<std::string>();
    auto score = j.find(field::kScore);
    auto kept = score == j.end() ? std::nullopt : integerIn(*score, 0, limit::kStatMax);
    if (!kept) refuse(400, wire_error::kInvalidValue, "score is a whole number 0..2147483647");
    request.score = *kept;
    auto replay = j.find(field::kReplay);
    // A missing replay, one that is not a string and one that does not decode all leave bytes
    // empty and share the refusal below.
    auto bytes = replay != j.end() && replay->is_string() ? sr_wire::fromBase64Url(replay->get_ref<const std::string&>())
                                                          : std::nullopt;
    if (!bytes) refuse(400, wire_error::kInvalidReplay, "replay is the replay file in base64url");
    // The limit applies to the decoded bytes, which are about three quarters of the base64url
    // text: 4 characters carry 3 bytes.
    if (bytes->size() > limit::kReplayBytes)
        refuse(413, wire_error::kTooLarge, "a replay is at most " + std::to_string(limit::kReplayBytes) + " bytes");
    // rfind from position 0 can match only at the very start, so this is a prefix test that does
    // not search the whole replay. Only the beginning is looked at; what follows it is not checked
    // here.
    if (bytes->rfind(kReplayMagic, 0) != 0) refuse(400, wire_error::kInvalidReplay, "replay is not a replay file");
    request.replay = std::move(*bytes);
    return request;
}

// All or nothing: one bad entry throws and the updates gathered before it are dropped. A name
// given twice yields two updates, in the order sent.
std::vector<StatUpdate> parseStats(std::string_view body)
{
    json j = parseJsonObject(body);
    auto stats = j.find(field::kStats);
    if (stats == j.end() || !stats->is_array() || stats->empty() || stats->size() > limit::kStatsPerRequest)
        refuse(400, wire_error::kInvalidValue, "stats must be a list of 1-8 statistics");
    std::vector<StatUpdate> updates;
    for (const auto& stat : *stats) {
        if (!stat.is_object()) refuse(400, wire_error::kInvalidValue, "each statistic is an object");
        auto name = stat.find(field::kName);
        if (name == stat.end() || !name->is_string() || !isStatistic(name->get_ref<const std::string&>()))
            refuse(400, wire_error::kInvalidValue, "unknown statistic");
        auto value = stat.find(field::kValue);
        // Split from the range test to give different codes: the string "12" is an invalid value,
        // while -1, 2.5 and 2147483648 are numbers and are refused as out of range.
        if (value == stat.end() || !value->is_number())
            refuse(400, wire_error::kInvalidValue, "a statistic's value is a number");
        auto kept = integerIn(*value, 0, limit::kStatMax);
        if (!kept) refuse(400, wire_error::kStatOutOfRange, "a statistic is a whole number 0..2147483647");
        updates.push_back({name->get<std::string>(), *kept});
    }
    return updates;
}

PageRange parsePageRange(std::optional<std::string_view> start, std::optional<std::string_view> max)
{
    // start counts from 0. For max, the fallback is also the upper bound, so a request without it
    // gets the largest page.
    return {queryInteger(start, 0, 0, limit::kPageStartMax, sr_wire::query::kStart),
            queryInteger(max, limit::kPageMax, 1, limit::kPageMax, sr_wire::query::kMax)};
}

int64_t parseAroundCount(std::optional<std::string_view> count)
{
    return queryInteger(count, limit::kAroundCountDefault, 1, limit::kPageMax, sr_wire::query::kCount);
}

std::optional<std::string> bearerToken(std::string_view authorization)
{
    constexpr std::string_view scheme = sr_wire::header::kBearerPrefix;
    // With <= a header holding only the prefix gives nothing, so a returned token is never empty.
    // The prefix must match in letter case too.
    if (authorization.size() <= scheme.size() || authorization.substr(0, scheme.size()) != scheme)
        return std::nullopt;
    auto token = authorization.substr(scheme.size());
    // The letters, digits, - and _ of base64url, without = padding, at most 64 of them. A
    // malformed token gives nothing rather than a throw, so the caller can treat it like a missing
    // one.
    if (token.size() > 64 || !std::all_of(token.begin(), token.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
        }))
        return std::nullopt;
    return std::string(token);
}

} // namespace sr_server
