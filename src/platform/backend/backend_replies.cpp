/*
 * Turns the bodies of server replies into typed values. Each parser lets object() accept only a
 * JSON object, then reads members through helpers that check type and limits. A required member
 * that is missing or wrong, or a bad list entry, fails the whole reply with nullopt, so a caller
 * never gets a half-read one. error() differs: it returns a BackendError whatever the body holds
 * and fills the gaps itself.
 */
#include "platform/backend/backend_replies.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "sr_wire/wire.h"

namespace sr::replies {

namespace {

using nlohmann::json;
namespace field = sr_wire::field;

// Versions, positions, totals and scores alike: the wire's largest whole number.
constexpr std::int64_t kMaxWhole = sr_wire::limit::kStatMax;
constexpr std::size_t kMaxIdBytes = 256;
constexpr std::size_t kMaxNameBytes = 256;  // 32 code points of up to 4 bytes, with room
constexpr std::size_t kMaxValueBytes = 8192;

std::optional<json> object(const std::string& body) {
    // The last argument turns exceptions off: a body that is not JSON comes back as a discarded
    // value, tested next.
    auto doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

// The limit counts bytes, not characters. A missing member, another type, a text too long and an
// empty one not allowed all give the same nullopt.
std::optional<std::string> text(const json& from, const char* key, std::size_t maxBytes, bool allowEmpty = false) {
    if (!from.contains(key) || !from.at(key).is_string()) return std::nullopt;
    auto s = from.at(key).get<std::string>();
    if (s.size() > maxBytes || (!allowEmpty && s.empty())) return std::nullopt;
    return s;
}

// The number is checked as 64 bits before it is narrowed, so one out of range is refused instead
// of cut; max itself must fit an int. A number written as 2.0 is parsed as floating point and
// refused too.
std::optional<int> whole(const json& from, const char* key, std::int64_t min, std::int64_t max) {
    if (!from.contains(key) || !from.at(key).is_number_integer()) return std::nullopt;
    const auto v = from.at(key).get<std::int64_t>();
    if (v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

// A string, null or absent member: nothing for null or absent, false when it is something else.
bool optionalText(const json& from, const char* key, std::size_t maxBytes, std::optional<std::string>& into) {
    if (!from.contains(key) || from.at(key).is_null()) return true;
    // An empty string is allowed and kept as a present but empty value, which differs from the
    // nothing left for null.
    into = text(from, key, maxBytes, true);
    return into.has_value();
}

std::optional<StoredValue> stored(const json& from) {
    if (!from.is_object()) return std::nullopt;
    auto value = text(from, field::kValue, kMaxValueBytes, true);
    // Version 0 is accepted here, whereas write() asks for at least 1.
    auto version = whole(from, field::kVersion, 0, kMaxWhole);
    if (!value || !version) return std::nullopt;
    return StoredValue{*value, *version};
}

} // namespace

std::optional<LoginReply> login(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    auto account = text(*doc, field::kAccountId, kMaxIdBytes);
    auto token = text(*doc, field::kSessionToken, kMaxIdBytes);
    // The session token has to be there for the login to count, but LoginReply carries only the
    // account and the created flag.
    if (!account || !token || !doc->contains(field::kCreated) || !doc->at(field::kCreated).is_boolean()) return std::nullopt;
    return LoginReply{*account, doc->at(field::kCreated).get<bool>()};
}

std::optional<DisplayNameReply> displayName(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    DisplayNameReply reply;
    if (!optionalText(*doc, field::kDisplayName, kMaxNameBytes, reply.displayName)) return std::nullopt;
    // This is the parsed document written out again, so spacing and member order can differ from
    // the body received.
    reply.text = doc->dump();
    return reply;
}

std::optional<UserDataReply> userData(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    UserDataReply reply;
    // Missing or null data leaves reply.data unset, while an empty object gives an empty map;
    // callers can tell the two apart.
    if (!doc->contains(field::kData) || doc->at(field::kData).is_null()) return reply;
    const auto& data = doc->at(field::kData);
    if (!data.is_object()) return std::nullopt;
    reply.data.emplace();
    for (const auto& [key, entry] : data.items()) {
        auto value = stored(entry);
        // One bad entry refuses all the data, so a partial map is never taken for the full set.
        if (!value || key.empty() || key.size() > kMaxIdBytes) return std::nullopt;
        (*reply.data)[key] = *value;
    }
    return reply;
}

std::optional<WriteReply> write(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    auto key = text(*doc, field::kKey, kMaxIdBytes);
    auto version = whole(*doc, field::kVersion, 1, kMaxWhole);
    if (!key || !version) return std::nullopt;
    return WriteReply{*key, *version};
}

std::optional<std::vector<StatValue>> stats(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    std::vector<StatValue> kept;
    // A reply without the member means no statistics. A null member is not an array and fails
    // below.
    if (!doc->contains(field::kStats)) return kept;
    if (!doc->at(field::kStats).is_array()) return std::nullopt;
    for (const auto& s : doc->at(field::kStats)) {
        if (!s.is_object()) return std::nullopt;
        auto name = text(s, field::kName, kMaxIdBytes);
        auto value = whole(s, field::kValue, 0, kMaxWhole);
        if (!name || !value) return std::nullopt;
        kept.push_back({*name, *value});
    }
    return kept;
}

std::optional<ChallengeUploadReply> challengeUpload(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    auto id = text(*doc, field::kId, kMaxIdBytes);
    auto status = text(*doc, field::kStatus, kMaxIdBytes);
    if (!id || !status) return std::nullopt;
    return ChallengeUploadReply{*id, *status};
}

std::optional<LeaderboardReply> leaderboard(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    LeaderboardReply reply;
    // A missing total keeps the reply's default, but a null one fails because whole() needs an
    // integer.
    if (doc->contains(field::kTotal)) {
        auto total = whole(*doc, field::kTotal, 0, kMaxWhole);
        if (!total) return std::nullopt;
        reply.total = *total;
    }
    // As with user data, missing or null entries stay unset, while an empty array gives an empty
    // list.
    if (!doc->contains(field::kEntries) || doc->at(field::kEntries).is_null()) return reply;
    // The page size is checked before any entry is read, so an overlong page is refused rather
    // than shortened.
    if (!doc->at(field::kEntries).is_array() || doc->at(field::kEntries).size() > static_cast<std::size_t>(sr_wire::limit::kPageMax)) return std::nullopt;
    reply.entries.emplace();
    for (const auto& e : doc->at(field::kEntries)) {
        if (!e.is_object()) return std::nullopt;
        LeaderboardEntry entry;
        auto position = whole(e, field::kPosition, 0, kMaxWhole);
        auto account = text(e, field::kAccountId, kMaxIdBytes);
        auto score = whole(e, field::kScore, 0, kMaxWhole);
        // Read into a local because the entry holds a plain string: missing or null becomes empty
        // there, while the display name stays optional.
        std::optional<std::string> origination;
        if (!position || !account || !score || !optionalText(e, field::kDisplayName, kMaxNameBytes, entry.displayName) ||
            !optionalText(e, field::kOrigination, kMaxIdBytes, origination))
            return std::nullopt;
        entry.position = *position;
        entry.accountId = *account;
        entry.score = *score;
        entry.origination = origination.value_or("");
        reply.entries->push_back(std::move(entry));
    }
    return reply;
}

BackendError error(int status, const std::string& body) {
    BackendError e;
    e.status = status;
    const auto doc = object(body);
    auto code = doc ? text(*doc, field::kError, kMaxIdBytes) : std::nullopt;
    // Without a usable code the status stands in: a 503 with an HTML body gives "http_503" and an
    // empty message.
    e.code = code.value_or("http_" + std::to_string(status));
    e.message = (doc ? text(*doc, field::kMessage, kMaxValueBytes, true) : std::nullopt).value_or("");
    // Only a 409 is searched for the server's current copy. A malformed copy leaves e.current
    // empty and the rest of the error intact.
    if (doc && status == 409 && doc->contains(field::kCurrent)) {
        const auto& current = doc->at(field::kCurrent);
        // No stored copy at all: version 0, nothing to merge.
        if (current.is_object() && current.contains(field::kValue) && current.at(field::kValue).is_null()) e.current = StoredValue{};
        else e.current = stored(current);
    }
    return e;
}

} // namespace sr::replies
