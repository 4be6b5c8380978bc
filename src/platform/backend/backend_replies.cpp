#include "platform/backend/backend_replies.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace sr::replies {

namespace {

using nlohmann::json;

constexpr std::int64_t kMaxScore = 2147483647;
constexpr std::size_t kMaxIdBytes = 256;
constexpr std::size_t kMaxNameBytes = 256;  // 32 code points of up to 4 bytes, with room
constexpr std::size_t kMaxValueBytes = 8192;

std::optional<json> object(const std::string& body) {
    auto doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

std::optional<std::string> text(const json& from, const char* key, std::size_t maxBytes, bool allowEmpty = false) {
    if (!from.contains(key) || !from.at(key).is_string()) return std::nullopt;
    auto s = from.at(key).get<std::string>();
    if (s.size() > maxBytes || (!allowEmpty && s.empty())) return std::nullopt;
    return s;
}

std::optional<int> whole(const json& from, const char* key, std::int64_t min, std::int64_t max) {
    if (!from.contains(key) || !from.at(key).is_number_integer()) return std::nullopt;
    const auto v = from.at(key).get<std::int64_t>();
    if (v < min || v > max) return std::nullopt;
    return static_cast<int>(v);
}

// A string, null or absent member: nothing for null or absent, false when it is something else.
bool optionalText(const json& from, const char* key, std::size_t maxBytes, std::optional<std::string>& into) {
    if (!from.contains(key) || from.at(key).is_null()) return true;
    into = text(from, key, maxBytes, true);
    return into.has_value();
}

std::optional<StoredValue> stored(const json& from) {
    if (!from.is_object()) return std::nullopt;
    auto value = text(from, "value", kMaxValueBytes, true);
    auto version = whole(from, "version", 0, kMaxScore);
    if (!value || !version) return std::nullopt;
    return StoredValue{*value, *version};
}

} // namespace

std::optional<LoginReply> login(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    auto account = text(*doc, "accountId", kMaxIdBytes);
    auto token = text(*doc, "sessionToken", kMaxIdBytes);
    if (!account || !token || !doc->contains("created") || !doc->at("created").is_boolean()) return std::nullopt;
    return LoginReply{*account, doc->at("created").get<bool>()};
}

std::optional<DisplayNameReply> displayName(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    DisplayNameReply reply;
    if (!optionalText(*doc, "displayName", kMaxNameBytes, reply.displayName)) return std::nullopt;
    reply.text = doc->dump();
    return reply;
}

std::optional<UserDataReply> userData(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    UserDataReply reply;
    if (!doc->contains("data") || doc->at("data").is_null()) return reply;
    const auto& data = doc->at("data");
    if (!data.is_object()) return std::nullopt;
    reply.data.emplace();
    for (const auto& [key, entry] : data.items()) {
        auto value = stored(entry);
        if (!value || key.empty() || key.size() > kMaxIdBytes) return std::nullopt;
        (*reply.data)[key] = *value;
    }
    return reply;
}

std::optional<WriteReply> write(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    auto key = text(*doc, "key", kMaxIdBytes);
    auto version = whole(*doc, "version", 1, kMaxScore);
    if (!key || !version) return std::nullopt;
    return WriteReply{*key, *version};
}

std::optional<std::vector<StatValue>> stats(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    std::vector<StatValue> kept;
    if (!doc->contains("stats")) return kept;
    if (!doc->at("stats").is_array()) return std::nullopt;
    for (const auto& s : doc->at("stats")) {
        if (!s.is_object()) return std::nullopt;
        auto name = text(s, "name", kMaxIdBytes);
        auto value = whole(s, "value", 0, kMaxScore);
        if (!name || !value) return std::nullopt;
        kept.push_back({*name, *value});
    }
    return kept;
}

std::optional<LeaderboardReply> leaderboard(const std::string& body) {
    const auto doc = object(body);
    if (!doc) return std::nullopt;
    LeaderboardReply reply;
    if (doc->contains("total")) {
        auto total = whole(*doc, "total", 0, kMaxScore);
        if (!total) return std::nullopt;
        reply.total = *total;
    }
    if (!doc->contains("entries") || doc->at("entries").is_null()) return reply;
    if (!doc->at("entries").is_array() || doc->at("entries").size() > 100) return std::nullopt;
    reply.entries.emplace();
    for (const auto& e : doc->at("entries")) {
        if (!e.is_object()) return std::nullopt;
        LeaderboardEntry entry;
        auto position = whole(e, "position", 0, kMaxScore);
        auto account = text(e, "accountId", kMaxIdBytes);
        auto score = whole(e, "score", 0, kMaxScore);
        std::optional<std::string> origination;
        if (!position || !account || !score || !optionalText(e, "displayName", kMaxNameBytes, entry.displayName) ||
            !optionalText(e, "origination", kMaxIdBytes, origination))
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
    auto code = doc ? text(*doc, "error", kMaxIdBytes) : std::nullopt;
    e.code = code.value_or("http_" + std::to_string(status));
    e.message = (doc ? text(*doc, "message", kMaxValueBytes, true) : std::nullopt).value_or("");
    if (doc && status == 409 && doc->contains("current")) {
        const auto& current = doc->at("current");
        // No stored copy at all: version 0, nothing to merge.
        if (current.is_object() && current.contains("value") && current.at("value").is_null()) e.current = StoredValue{};
        else e.current = stored(current);
    }
    return e;
}

} // namespace sr::replies
