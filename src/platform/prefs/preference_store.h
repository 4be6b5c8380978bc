#pragma once
// The preference store: ints and strings by key, kept across runs in a JSON
// file. An absent int reads 0 and an absent string "". The engine writes
// changes at the end of every frame that made one (see preference_file.h).
//
// Bad input never costs data: keys and values are kept as valid UTF-8
// (invalid bytes become U+FFFD, with one warning); a corrupt file is kept
// aside under a new name and the store starts empty; a file that cannot be
// read, or anything but a regular file at the path, is left alone and the
// store runs in memory only, saying so. A symbolic link at the path is
// written through to its target. A failed write is reported once with its
// reason and retried less and less often until it works again.
#include <map>
#include <string>

#include "platform/prefs/preference_file.h"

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

    // Writes pending changes now; false (and a reported reason) when the file cannot be written.
    bool flush();
    // The engine's end-of-frame write: flush, unless backing off after a failure.
    void endOfFrame();
    bool dirty() const { return dirty_; }
    // False when changes stay in memory: no path, or a file the store must not touch.
    bool persistent() const { return !memoryOnly_; }
    const std::string& path() const { return path_; }
    const std::map<std::string, int>& ints() const { return values_.ints; }
    const std::map<std::string, std::string>& strings() const { return values_.strings; }

    // $XDG_DATA_HOME/sniper-rescue/prefs.json, or ~/.local/share/sniper-rescue/prefs.json.
    static std::string defaultPath();

private:
    void load();
    void setAside(const std::string& reason);
    void runInMemory(const std::string& why);
    std::string validText(const std::string& text);
    void writeFailed(const std::string& reason);

    std::string path_; // as given
    std::string file_; // the file written: path_, or the target of a link at path_
    Log* log_ = nullptr;
    PreferenceValues values_;
    bool dirty_ = false;
    bool memoryOnly_ = true;
    bool warnedEncoding_ = false;
    // Back-off after failed writes: frames to skip, and the failure last reported.
    int failures_ = 0;
    long skipFrames_ = 0;
    std::string lastFailure_;
};

} // namespace sr
