/*
 * Stamps each message with frame and time and hands it to every sink under one lock. The stream
 * and file sinks print it through formatEntry, while the capture sink keeps entries for later
 * searching.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/text.h"

namespace sr {

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

std::string formatEntry(const LogEntry& entry) {
    char prefix[96];
    // A prefix too long for the buffer is cut by snprintf; the message is joined afterwards and
    // stays whole.
    std::snprintf(prefix, sizeof prefix, "[frame %ld t=%.3f] %s: ", entry.frame, entry.gameTime,
                  levelName(entry.level));
    return prefix + entry.message;
}

void StreamSink::write(const LogEntry& entry) {
    std::fprintf(stream_, "%s\n", formatEntry(entry).c_str());
}

// Only a regular file, opened without waiting: a FIFO without a reader would
// otherwise hold the game before its first frame.
FileSink::FileSink(const std::string& path) : file_(nullptr) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Copied before notRegularFile runs, since further system calls may overwrite errno.
        const std::string reason = std::strerror(errno);
        problem_ = notRegularFile(path).value_or(reason); // a FIFO without a reader: ENXIO
        return;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer is about the very file that will be
    // written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = notRegularFile(path).value_or("is not a regular file");
        ::close(fd);
        return;
    }
    // From here the stream owns the descriptor and fclose closes both; only when fdopen fails must
    // it be closed by hand.
    file_ = ::fdopen(fd, "a");
    if (!file_) {
        problem_ = std::strerror(errno);
        ::close(fd);
    }
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::write(const LogEntry& entry) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", formatEntry(entry).c_str());
    // Flushed per line, so lines already written survive a crash of the game.
    std::fflush(file_);
}

bool CaptureSink::hasLine(const std::string& text) const {
    const auto wanted = trim(text);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return trim(e.message) == wanted; });
}

bool CaptureSink::hasLineContaining(const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

std::size_t CaptureSink::count(const std::string& text) const {
    const auto wanted = trim(text);
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const LogEntry& e) { return trim(e.message) == wanted; }));
}

void Log::write(LogLevel level, const std::string& message) {
    // The stamp and the sinks run while this lock is held, and it is not recursive, so neither may
    // log to the same Log.
    std::lock_guard lock(mutex_);
    // Without a stamp, entries carry frame 0 and time 0.
    const auto [frame, time] = stamp_ ? stamp_() : std::pair<long, double>{0, 0.0};
    const LogEntry entry{level, message, frame, time};
    for (auto& sink : sinks_) sink->write(entry);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

} // namespace sr
