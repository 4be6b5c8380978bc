/*
 * Holds the unsent work in memory and mirrors it to one JSON file. Each change first checks
 * whether it alters anything and rewrites the file only then, so repeated calls cost no write. The
 * methods that forget an entry compare the server's answer with what is held now, so a late reply
 * cannot drop newer work. Opening discards whatever is in memory, so it has to come before the
 * first change.
 */
#include "services/backend/backend_outbox.h"

#include <climits>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

namespace sr {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Four 32-bit draws give eight hex digits each, lowest four bits first, so an id is always 32
// characters; a draw of 0x1f adds "f1000000".
std::string newRequestId() {
    static std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned word = device();
        for (int shift = 0; shift < 32; shift += 4) id += digits[(word >> shift) & 0xf];
    }
    return id;
}

} // namespace

std::string BackendOutbox::pathBeside(const std::string& prefsPath) {
    if (prefsPath.empty()) return {};
    return (fs::path(prefsPath).parent_path() / "backend-outbox.json").string();
}

void BackendOutbox::open(const std::string& path, Log* log, FileAccess access) {
    records_.clear();
    stats_.clear();
    pendingName_.reset();
    const auto text = file_.open(path, log, access);
    if (!text) return;
    // Loading fills the members as it goes, so a file that fails halfway leaves some entries
    // behind; they are cleared again before the file is set aside.
    if (const auto unreadable = load(*text)) {
        records_.clear();
        stats_.clear();
        pendingName_.reset();
        file_.setAside(*unreadable);
    }
}

// Nothing, or why the text is not an outbox.
std::optional<std::string> BackendOutbox::load(const std::string& text) {
    try {
        const auto doc = json::parse(text);
        // A missing section counts as empty, but a record without its value or requestId throws
        // and rejects the whole file.
        const auto records = doc.value("records", json::object());
        const auto stats = doc.value("stats", json::object());
        for (const auto& [key, r] : records.items())
            records_[key] = {r.at("value").get<std::string>(), r.at("requestId").get<std::string>()};
        for (const auto& [name, v] : stats.items()) {
            // Never narrowed: a value outside the int range makes the file unreadable, kept aside.
            if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
                return "stat \"" + name + "\" is not an int";
            stats_[name] = v.get<int>();
        }
        if (doc.contains("displayName")) pendingName_ = doc.at("displayName").get<std::string>();
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

void BackendOutbox::save() {
    json doc = {{"records", json::object()}, {"stats", stats_}};
    for (const auto& [key, r] : records_) doc["records"][key] = {{"value", r.value}, {"requestId", r.requestId}};
    if (pendingName_) doc["displayName"] = *pendingName_;
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw out of whichever change led here.
    file_.replace(doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// The returned reference points into the map and dies when that key is erased or the outbox is
// reopened.
const BackendOutbox::Record& BackendOutbox::putRecord(const std::string& key, const std::string& value) {
    auto& record = records_[key];
    // An empty id marks an entry just created by the lookup, so even an empty first value gets an
    // id and is saved.
    if (record.requestId.empty() || record.value != value) {
        record = {value, newRequestId()};
        save();
    }
    return record;
}

void BackendOutbox::recordTaken(const std::string& key, const std::string& requestId) {
    auto it = records_.find(key);
    // If value A went out under one id and B has since replaced it under another, the reply for A
    // matches nothing and B stays.
    if (it == records_.end() || it->second.requestId != requestId) return;
    records_.erase(it);
    save();
}

void BackendOutbox::keepBestStat(const std::string& name, int value) {
    auto [it, inserted] = stats_.try_emplace(name, value);
    // With 500 held, 400 and 500 change nothing and 600 replaces it; a newly inserted value goes
    // on to be saved.
    if (!inserted && it->second >= value) return;
    it->second = value;
    save();
}

void BackendOutbox::statTaken(const std::string& name, int keptValue) {
    auto it = stats_.find(name);
    // With 500 held, a kept value of 500 or 700 settles it, while 300 leaves it waiting.
    if (it == stats_.end() || it->second > keptValue) return;
    stats_.erase(it);
    save();
}

void BackendOutbox::setPendingName(const std::string& name) {
    if (pendingName_ == name) return;
    pendingName_ = name;
    save();
}

void BackendOutbox::nameTaken(const std::string& name) {
    if (pendingName_ != name) return;
    pendingName_.reset();
    save();
}

} // namespace sr
