/*
 * Reads whole regular files and replaces them by rename, taking the reasons for failure from
 * errno. A write goes to a sibling with a name of its own, which takes the target's place once its
 * bytes are synced. Temp and kept-aside names are built on one stem rule, and the sweep for stale
 * temp files relies on it to recognise them by prefix.
 */
#include "platform/text/text_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sr {

namespace fs = std::filesystem;

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode)) return "is a character device";
    if (S_ISBLK(mode)) return "is a block device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

TextFile failed(FileProblem problem, std::string reason) { return {std::nullopt, problem, std::move(reason)}; }

// Room kept for the longest suffix (".corrupt-N", ".tmp-PID-N").
constexpr std::size_t kSuffixRoom = 32;

std::string stemOf(const fs::path& file) {
    auto name = file.filename().string();
    // Counts bytes: with NAME_MAX at 255, a name longer than 223 is cut to 223, which leaves 32
    // for the suffix.
    if (name.size() + kSuffixRoom > NAME_MAX) name.resize(NAME_MAX - kSuffixRoom);
    return name;
}

std::string nextTempPath(const std::string& path) {
    static std::atomic<unsigned> writes{0}; // per process: two writers in one process never share a name
    return siblingPath(path, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes));
}

// A write may take fewer bytes than offered, so each pass goes on from what was taken: if 60 of
// 100 went out, the next call offers the last 40.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Renames from to to unless something is at to already (errno EEXIST then).
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a file that appears at the last moment is not
    // replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors lead to the fallback; others, EEXIST among them, go back to the caller in
    // errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: check, then rename.
    struct stat info {};
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

TextFile readTextFileWithReason(const std::string& path) {
    // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno == ENOENT ? FileProblem::Absent : FileProblem::Unreadable, std::strerror(errno));
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path changes meanwhile.
    if (::fstat(fd, &info) != 0) {
        // Copied before close, which may change errno.
        const std::string reason = std::strerror(errno);
        ::close(fd);
        return failed(FileProblem::Unreadable, reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(FileProblem::NotRegular, kindOf(info.st_mode));
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return failed(FileProblem::Unreadable, reason);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(text), FileProblem::None, {}};
}

std::optional<std::string> readTextFile(const std::string& path) { return readTextFileWithReason(path).text; }

std::optional<std::string> notRegularFile(const std::string& path) {
    struct stat info {};
    // A path that cannot be examined gives the same answer as a regular file: nothing.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    return kindOf(info.st_mode);
}

std::string siblingPath(const std::string& path, const std::string& suffix) {
    const fs::path at(path);
    return (at.parent_path() / (stemOf(at) + suffix)).string();
}

std::optional<std::string> keepAside(const std::string& path, std::string& why) {
    // A taken name moves on to the next number: with .corrupt-1 and .corrupt-2 there, the file
    // becomes .corrupt-3. Another error ends the search at once.
    for (int n = 1; n <= 1000; ++n) {
        const auto aside = siblingPath(path, ".corrupt-" + std::to_string(n));
        if (moveWithoutReplacing(path, aside)) return aside;
        if (errno != EEXIST) {
            why = "could not be kept aside as " + aside + " (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
    }
    why = "no free name was found to keep it aside";
    return std::nullopt;
}

void removeStaleTempFiles(const std::string& path) {
    const fs::path at(path);
    const auto prefix = stemOf(at) + ".tmp-";
    const auto dir = at.has_parent_path() ? at.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // For a path ending in save.json, the name save.json.tmp-4321-7 leaves "4321-7" here, so
        // the writer's process id is 4321. A name such as save.json.tmp-old does not fit the
        // pattern and is left alone.
        const auto rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // kill treats ids of 0 and below as process groups, and one above INT_MAX would not
        // survive the cast. This process's own temp files may still be in use.
        if (pid <= 0 || pid > INT_MAX || pid == ::getpid()) continue;
        // Signal 0 sends nothing and just tests for the process. A refusal such as EPERM means
        // that it exists, so ESRCH alone lets the file go.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue; // its writer may still run
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string* why) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const auto temp = nextTempPath(path);
    // Must be called straight after the step that failed, while errno still belongs to it.
    const auto fail = [&] {
        if (why) *why = std::strerror(errno);
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail();
    // Synced before the rename, or a crash could leave the target's name on a file whose bytes
    // never reached the disk.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) fail();
    // The descriptor is closed even after a failed write, but the first failure's reason is kept.
    if (::close(fd) != 0 && ok) ok = fail();
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace sr
