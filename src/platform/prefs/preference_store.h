#pragma once
// The preference store: ints and strings by key, kept across runs in a JSON
// file. An absent int reads 0 and an absent string "". The engine writes
// changes at the end of every frame that made one (see preference_file.h).
//
// Bad input never costs data: keys and values are kept as valid UTF-8
// (invalid bytes become U+FFFD, with one warning); a corrupt file is kept
// aside under a new name and the store starts empty; a value of the wrong
// type is skipped with a warning and the rest of the file is kept. The file
// itself follows the rules of every file the game writes (platform/files/
// safe_file.h): regular files only, links written through, failed writes
// reported once and retried less and less often.
#include <map>
#include <string>

#include "platform/files/safe_file.h"
#include "platform/prefs/preference_file.h"

namespace sr {

class Log;

class PreferenceStore {
public:
    // Reads the file at path (absent: first run). An empty path keeps the
    // store in memory only; read-only access reads the file and never writes it.
    void open(const std::string& path, Log* log, FileAccess access = FileAccess::ReadWrite);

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
    bool dirty() const { return dirty_ || file_.pending(); }
    // False when changes stay in memory: no path, read-only, or a file the store must not touch.
    bool persistent() const { return file_.persistent(); }
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return file_.path(); }
    const std::map<std::string, int>& ints() const { return values_.ints; }
    const std::map<std::string, std::string>& strings() const { return values_.strings; }

    // $XDG_DATA_HOME/sniper-rescue/prefs.json, or ~/.local/share/sniper-rescue/prefs.json.
    static std::string defaultPath();

private:
    std::string validText(const std::string& text);

    SafeFile file_{{"Preference file", "Preference path", "preferences stay in memory for this run",
                    "starting with empty preferences"}};
    Log* log_ = nullptr;
    PreferenceValues values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool warnedEncoding_ = false;
};

} // namespace sr
