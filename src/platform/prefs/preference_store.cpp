#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/text/text_file.h"
#include "platform/text/utf8.h"
#include "platform/log/log.h"

namespace sr {

namespace fs = std::filesystem;

namespace {

// Where a chain of symbolic links at path ends, even when its end does not exist yet.
std::string linkTarget(const std::string& path) {
    fs::path at(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const auto to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}

constexpr long kLongestBackOff = 600; // frames: ten seconds headless

} // namespace

void PreferenceStore::open(const std::string& path, Log* log) {
    path_ = path;
    file_ = path.empty() ? path : linkTarget(path);
    log_ = log;
    values_ = {};
    dirty_ = false;
    memoryOnly_ = path_.empty();
    failures_ = 0;
    skipFrames_ = 0;
    lastFailure_.clear();
    if (!memoryOnly_) load();
}

std::string PreferenceStore::defaultPath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local/share";
    else base = fs::temp_directory_path();
    return (base / "sniper-rescue" / "prefs.json").string();
}

std::string PreferenceStore::validText(const std::string& text) {
    bool replaced = false;
    auto valid = toValidUtf8(text, replaced);
    if (replaced && !warnedEncoding_) {
        warnedEncoding_ = true;
        if (log_) log_->warning("A preference key or value was not valid UTF-8; its invalid bytes are stored as U+FFFD");
    }
    return valid;
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& rawKey, int value) {
    const auto key = validText(rawKey);
    values_.strings.erase(key);
    auto [it, inserted] = values_.ints.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.strings.find(key);
    return it == values_.strings.end() ? fallback : it->second;
}

void PreferenceStore::setString(const std::string& rawKey, const std::string& rawValue) {
    const auto key = validText(rawKey);
    auto value = validText(rawValue);
    values_.ints.erase(key);
    auto [it, inserted] = values_.strings.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = std::move(value);
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.ints.count(key) || values_.strings.count(key);
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.ints.erase(key) + values_.strings.erase(key)) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    if (values_.ints.empty() && values_.strings.empty()) return;
    values_ = {};
    dirty_ = true;
}

void PreferenceStore::runInMemory(const std::string& why) {
    memoryOnly_ = true;
    if (log_) log_->error(why + "; preferences stay in memory for this run and the file is left as it is");
}

void PreferenceStore::load() {
    removeStaleTempFiles(file_);
    const auto file = readTextFileWithReason(file_);
    if (file.problem == FileProblem::Absent) return; // first run
    if (file.problem == FileProblem::NotRegular)
        return runInMemory("Preference path " + path_ + " " + file.reason + ", not a preference file");
    if (file.problem == FileProblem::Unreadable)
        return runInMemory("Preference file " + path_ + " cannot be read (" + file.reason + ")");
    std::vector<std::string> notes;
    if (auto corrupt = parsePreferences(*file.text, values_, notes)) return setAside(*corrupt);
    for (const auto& note : notes)
        if (log_) log_->warning("Preference file " + path_ + ": " + note);
}

void PreferenceStore::setAside(const std::string& reason) {
    const std::string what = "Preference file " + path_ + " is unreadable (" + reason + ")";
    std::string why;
    if (const auto aside = keepAside(file_, why)) {
        if (log_) log_->warning(what + "; kept as " + *aside + ", starting with empty preferences");
    } else {
        runInMemory(what + " and " + why);
    }
}

void PreferenceStore::writeFailed(const std::string& reason) {
    if (failures_ == 0 || reason != lastFailure_)
        if (log_)
            log_->error("Could not write preference file " + path_ + " (" + reason +
                        "); changes are kept in memory and the write is retried");
    lastFailure_ = reason;
    ++failures_;
    skipFrames_ = std::min(kLongestBackOff, 1L << std::min(failures_, 10));
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (memoryOnly_) {
        dirty_ = false;
        return true;
    }
    // Only a regular file is ever replaced; something else may have appeared since the start.
    if (auto kind = notRegularFile(file_)) {
        writeFailed("the path " + *kind);
        return false;
    }
    if (std::string why; !writeTextFileAtomically(file_, formatPreferences(values_), &why)) {
        writeFailed(why);
        return false;
    }
    if (failures_ > 0 && log_) log_->info("Preference file " + path_ + " written again");
    failures_ = 0;
    skipFrames_ = 0;
    lastFailure_.clear();
    dirty_ = false;
    return true;
}

void PreferenceStore::endOfFrame() {
    if (!dirty_) return;
    if (skipFrames_ > 0) {
        --skipFrames_;
        return;
    }
    flush();
}

} // namespace sr
