#include "platform/prefs/preference_store.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/text/text_file.h"
#include "platform/log/log.h"

namespace sr {

namespace fs = std::filesystem;

void PreferenceStore::open(const std::string& path, Log* log) {
    path_ = path;
    log_ = log;
    ints_.clear();
    strings_.clear();
    dirty_ = false;
    if (!path_.empty()) load();
}

std::string PreferenceStore::defaultPath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local/share";
    else base = fs::temp_directory_path();
    return (base / "sniper-rescue" / "prefs.json").string();
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    strings_.erase(key);
    auto [it, inserted] = ints_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? fallback : it->second;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    auto [it, inserted] = strings_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool PreferenceStore::hasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }

void PreferenceStore::deleteKey(const std::string& key) {
    if (ints_.erase(key) + strings_.erase(key)) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    if (ints_.empty() && strings_.empty()) return;
    ints_.clear();
    strings_.clear();
    dirty_ = true;
}

void PreferenceStore::load() {
    const auto text = readTextFile(path_);
    if (!text) return; // first run
    try {
        const auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object()) throw std::runtime_error("top level is not an object");
        const auto ints = doc.value("ints", nlohmann::json::object());
        const auto strings = doc.value("strings", nlohmann::json::object());
        if (!ints.is_object() || !strings.is_object()) throw std::runtime_error("ints or strings is not an object");
        for (const auto& [k, v] : ints.items()) {
            if (!v.is_number_integer()) throw std::runtime_error("int \"" + k + "\" is not an integer");
            ints_[k] = v.get<int>();
        }
        for (const auto& [k, v] : strings.items()) {
            if (!v.is_string()) throw std::runtime_error("string \"" + k + "\" is not a string");
            strings_[k] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        ints_.clear();
        strings_.clear();
        setAside(e.what());
    }
}

void PreferenceStore::setAside(const std::string& reason) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (log_)
        log_->warning("Preference file " + path_ + " is unreadable (" + reason + "); kept as " + aside +
                      ", starting with empty preferences");
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json doc = nlohmann::json::object();
    doc["ints"] = ints_;
    doc["strings"] = strings_;
    if (!writeTextFileAtomically(path_, doc.dump(2) + "\n")) {
        if (log_) log_->error("Could not write preference file " + path_);
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace sr
