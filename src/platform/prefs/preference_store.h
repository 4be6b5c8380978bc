#pragma once
// The preference store: ints and strings by key, kept across runs in a JSON
// file. An absent int reads 0 and an absent string "". Changes are written by
// flush() (the engine flushes at the end of every frame that made one) through
// a temp file, fsync and rename, so a crash never leaves half a file. A corrupt
// file is kept aside under a new name and the store starts empty.
#include <map>
#include <string>

namespace sr {

class Log;

class PreferenceStore {
public:
    // Reads the file at path (absent: first run). An empty path keeps the store in memory only.
    void open(const std::string& path, Log* log);

    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes pending changes; false (and a logged error) when the file cannot be written.
    bool flush();
    bool dirty() const { return dirty_; }
    const std::string& path() const { return path_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, std::string>& strings() const { return strings_; }

    // $XDG_DATA_HOME/sniper-rescue/prefs.json, or ~/.local/share/sniper-rescue/prefs.json.
    static std::string defaultPath();

private:
    void load();
    void setAside(const std::string& reason);

    std::string path_;
    Log* log_ = nullptr;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
    bool dirty_ = false;
};

} // namespace sr
