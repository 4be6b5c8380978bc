#pragma once
// One file the game keeps across runs (the preference file, the backend
// outbox), under one set of rules:
// - only a regular file is read or replaced: a directory, FIFO or device at
//   the path is left alone, said once, and the contents stay in memory;
// - a symbolic link at the path is written through to its target;
// - every write goes to a temp file of its own and is renamed over the file
//   (see platform/text/text_file.h); temp files of runs that no longer exist
//   are removed when the file is opened;
// - a file whose text the owner cannot use is kept aside as NAME.corrupt-N;
// - a failed write is reported once with its reason, retried less and less
//   often (up to every 600 frames), and its recovery is reported.
#include <optional>
#include <string>

namespace sr {

class Log;

// How a file is named in its messages.
struct FileRole {
    std::string file;  // "Preference file": the file itself
    std::string place; // "Preference path": whatever is at its path
    std::string kept;  // "preferences stay in memory for this run"
    std::string fresh; // "starting with empty preferences"
};

enum class FileAccess { ReadWrite, ReadOnly };

class SafeFile {
public:
    explicit SafeFile(FileRole role) : role_(std::move(role)) {}

    // The text at path, or nothing: absent (a first run), or unusable, which
    // is logged, and then nothing is ever written there. An empty path, or
    // read-only access, keeps every later write in memory.
    std::optional<std::string> open(const std::string& path, Log* log, FileAccess access = FileAccess::ReadWrite);
    // The text open returned cannot be used: keep the file aside and start empty.
    void setAside(const std::string& reason);

    // What the file holds from now on: written at once, unless a failed write
    // is backing off (endOfFrame retries then).
    void replace(std::string text);
    // replace, now even while backing off; false when the write failed.
    bool write(std::string text);
    // Writes what waits, now; true when nothing waits.
    bool flush();
    // Counts a frame of back-off down and retries when it is due.
    void endOfFrame();

    bool pending() const { return pending_.has_value(); }
    // False when writes stay in memory: no path, read-only, or a file that must not be touched.
    bool persistent() const { return !memoryOnly_; }
    const std::string& path() const { return path_; }

private:
    void runInMemory(const std::string& why);
    void writeFailed(const std::string& reason);
    std::string lowerFile() const;

    FileRole role_;
    std::string path_;   // as given
    std::string target_; // the file written: path_, or the end of a link at path_
    Log* log_ = nullptr;
    bool memoryOnly_ = true;
    std::optional<std::string> pending_;
    int failures_ = 0;
    long skipFrames_ = 0;
    std::string lastFailure_;
};

} // namespace sr
