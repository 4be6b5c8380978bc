/*
 * Holds preferences in memory and hands the whole set to file_ as text after a change. Setters and
 * deletes raise dirty_, and flush or endOfFrame formats the values, clears the mark and passes the
 * text on. A cleared dirty_ therefore means handed over, not written, and dirty() asks file_ as
 * well. Setting a key removes it from the map of the other type.
 */
#include "platform/prefs/preference_store.h"

#include <cstdlib>
#include <filesystem>

#include "platform/text/utf8.h"
#include "platform/log/log.h"

namespace sr {

namespace fs = std::filesystem;

// Everything held is dropped before the file is read, so flush before reopening. warnedEncoding_
// is kept, which limits that warning to one per store rather than one per file.
void PreferenceStore::open(const std::string& path, Log* log, FileAccess access) {
    log_ = log;
    values_ = {};
    dirty_ = false;
    readOnly_ = access == FileAccess::ReadOnly;
    const auto text = file_.open(path, log, access);
    if (!text) return;
    std::vector<std::string> notes;
    // On corrupt text values_ is still the empty set assigned above, because parsePreferences
    // leaves it alone when it fails.
    if (auto corrupt = parsePreferences(*text, values_, notes)) return file_.setAside(*corrupt);
    for (const auto& note : notes)
        if (log_) log_->warning("Preference file " + path + ": " + note);
}

// A variable that is set but empty counts as unset; with neither set, the system's temporary
// directory is the base.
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

// A key that holds a string counts as absent here: nothing is converted between the two maps.
int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& rawKey, int value) {
    const auto key = validText(rawKey);
    values_.strings.erase(key);
    auto [it, inserted] = values_.ints.try_emplace(key, value);
    // Setting 5 where 5 is already held stops here, so a setter called every frame with the same
    // value causes no writes.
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
    // value is copied in, not moved, because the comparison and the assignment below still need
    // it.
    auto [it, inserted] = values_.strings.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = std::move(value);
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.ints.count(key) || values_.strings.count(key);
}

void PreferenceStore::deleteKey(const std::string& key) {
    // Adding the counts, unlike ||, makes both erases run.
    if (values_.ints.erase(key) + values_.strings.erase(key)) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    if (values_.ints.empty() && values_.strings.empty()) return;
    values_ = {};
    dirty_ = true;
}

bool PreferenceStore::flush() {
    // Even without new changes the file is asked to flush, as text handed over earlier may still
    // be waiting.
    if (!dirty_) return file_.flush();
    // Cleared before the outcome is known: after a failure the values are not formatted again
    // until one changes, and the retry rests with file_.
    dirty_ = false;
    return file_.write(formatPreferences(values_));
}

void PreferenceStore::endOfFrame() {
    if (dirty_) {
        dirty_ = false;
        file_.replace(formatPreferences(values_));
    }
    // Runs in frames without a change too, so that a write put off earlier gets its turn.
    file_.endOfFrame();
}

} // namespace sr
