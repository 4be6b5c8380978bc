#pragma once
// The engine's log: information, warning and error lines, fanned out to sinks.
// Every line carries the frame and scaled game time at which it was written.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sr {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    long frame;
    double gameTime;
};

const char* levelName(LogLevel level);
// "[frame 12 t=0.200] warning: text"; the form every printing sink uses.
std::string formatEntry(const LogEntry& entry);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
};

class StreamSink : public LogSink {
public:
    explicit StreamSink(std::FILE* stream) : stream_(stream) {}
    void write(const LogEntry& entry) override;
private:
    std::FILE* stream_;
};

// Appends to a regular file (made when missing); anything else at the path is refused.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void write(const LogEntry& entry) override;
    bool isOpen() const { return file_ != nullptr; }
    // Why it is not open: "No such file or directory", "is a FIFO".
    const std::string& problem() const { return problem_; }
private:
    std::FILE* file_;
    std::string problem_;
};

// Keeps every entry, so tests and scenarios can look back over the run.
class CaptureSink : public LogSink {
public:
    void write(const LogEntry& entry) override { entries_.push_back(entry); }
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool hasLine(const std::string& text) const;      // whole line, surrounding blanks ignored
    bool hasLineContaining(const std::string& text) const;
    std::size_t count(const std::string& text) const; // lines equal to text
    void clear() { entries_.clear(); }
private:
    std::vector<LogEntry> entries_;
};

class Log {
public:
    using Stamp = std::function<std::pair<long, double>()>;

    void info(const std::string& message) { write(LogLevel::Info, message); }
    void warning(const std::string& message) { write(LogLevel::Warning, message); }
    void error(const std::string& message) { write(LogLevel::Error, message); }
    void write(LogLevel level, const std::string& message);

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);
    void setStamp(Stamp stamp) { stamp_ = std::move(stamp); }

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    Stamp stamp_;
};

} // namespace sr
