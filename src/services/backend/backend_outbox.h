#pragma once
// What the server has not taken yet: the latest record per user-data key, the
// best value per statistic and a display name waiting to be set. It lives in
// a file beside the preference file, readable by the player only and replaced
// atomically on every change, so neither a crash nor a restart loses any of
// it. A file that cannot be read is kept aside with a warning and the outbox
// starts empty; otherwise the file follows the rules of every file the game
// keeps (platform/files/safe_file.h).
#include <map>
#include <optional>
#include <string>

#include "platform/files/files.h"

namespace sr {

class Log;

class BackendOutbox {
public:
    struct Record {
        std::string value;
        std::string requestId; // the same for every resend of this value
    };

    // An empty path keeps the outbox in memory only; read-only access reads the file and never writes it.
    void open(const std::string& path, Log* log, FileAccess access = FileAccess::ReadWrite);
    const std::string& path() const { return file_.path(); }
    // False when changes stay in memory: no path, read-only, or a file the outbox must not touch.
    bool persistent() const { return file_.persistent(); }
    // Retries a failed write, less and less often; flush tries once more now.
    void endOfFrame() { file_.endOfFrame(); }
    void flush() { file_.flush(); }

    // A new value gets a new request id; the same value keeps its id.
    const Record& putRecord(const std::string& key, const std::string& value);
    const std::map<std::string, Record>& records() const { return records_; }
    // The server took the write with this id: forget it unless a newer value came since.
    void recordTaken(const std::string& key, const std::string& requestId);

    void keepBestStat(const std::string& name, int value);
    const std::map<std::string, int>& stats() const { return stats_; }
    void statTaken(const std::string& name, int keptValue);

    void setPendingName(const std::string& name);
    const std::optional<std::string>& pendingName() const { return pendingName_; }
    void nameTaken(const std::string& name);

    bool empty() const { return records_.empty() && stats_.empty() && !pendingName_; }

    // Beside the preference file: backend-outbox.json in its folder.
    static std::string pathBeside(const std::string& prefsPath);

private:
    std::optional<std::string> load(const std::string& text);
    void save();

    SafeFile file_{{"Backend outbox", "Backend outbox path", "the outbox stays in memory for this run",
                    "starting with an empty outbox"}};
    std::map<std::string, Record> records_;
    std::map<std::string, int> stats_;
    std::optional<std::string> pendingName_;
};

} // namespace sr
