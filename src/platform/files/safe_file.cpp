/*
 * Reads a kept file once on open and afterwards replaces it whole, holding the newest text in
 * pending_ until a write succeeds. open must come first, since it settles the target and whether
 * writes reach the disk at all. replace and write both go through flush; a failure there sets a
 * count of frames to skip, which endOfFrame works off before it tries again. A file that cannot be
 * used turns the object to memory-only, and flush then discards texts instead of writing them.
 */
#include "platform/files/safe_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/text/text_file.h"

namespace sr {

namespace fs = std::filesystem;

namespace {

// Where a chain of symbolic links at path ends, even when its end does not exist yet.
std::string linkTarget(const std::string& path) {
    fs::path at(path);
    // The limit ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) break;
        const auto to = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative link counts from the folder that holds the link, not from the working
        // directory.
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}

constexpr long kLongestBackOff = 600; // frames: ten seconds headless

} // namespace

std::optional<std::string> SafeFile::open(const std::string& path, Log* log, FileAccess access) {
    path_ = path;
    target_ = path.empty() ? path : linkTarget(path);
    log_ = log;
    memoryOnly_ = path.empty() || access == FileAccess::ReadOnly;
    pending_.reset();
    failures_ = 0;
    skipFrames_ = 0;
    lastFailure_.clear();
    if (path.empty()) return std::nullopt;
    if (!memoryOnly_) removeStaleTempFiles(target_);
    auto file = readTextFileWithReason(target_);
    if (file.problem == FileProblem::NotRegular)
        runInMemory(role_.place + " " + path_ + " " + file.reason + ", not a " + lowerFile());
    else if (file.problem == FileProblem::Unreadable)
        runInMemory(role_.file + " " + path_ + " cannot be read (" + file.reason + ")");
    return std::move(file.text);
}

void SafeFile::runInMemory(const std::string& why) {
    memoryOnly_ = true;
    if (log_) log_->error(why + "; " + role_.kept + " and the file is left as it is");
}

void SafeFile::setAside(const std::string& reason) {
    const std::string what = role_.file + " " + path_ + " is unreadable (" + reason + ")";
    if (memoryOnly_) {
        if (log_) log_->warning(what + "; left as it is in this read-only run, " + role_.fresh);
        return;
    }
    std::string why;
    if (const auto aside = keepAside(target_, why)) {
        if (log_) log_->warning(what + "; kept as " + *aside + ", " + role_.fresh);
    } else {
        // The unusable file could not be moved away, so writing stops; otherwise the next write
        // would replace it.
        runInMemory(what + " and " + why);
    }
}

void SafeFile::replace(std::string text) {
    pending_ = std::move(text);
    // While backing off, the new text just takes the place of the one waiting, so the retry writes
    // the latest.
    if (skipFrames_ == 0) flush();
}

bool SafeFile::write(std::string text) {
    pending_ = std::move(text);
    return flush();
}

bool SafeFile::flush() {
    if (!pending_) return true;
    if (memoryOnly_) {
        pending_.reset();
        return true;
    }
    // Only a regular file is ever replaced; something else may have appeared since the start.
    if (auto kind = notRegularFile(target_)) {
        writeFailed("the path " + *kind);
        return false;
    }
    if (std::string why; !writeTextFileAtomically(target_, *pending_, &why)) {
        writeFailed(why);
        return false;
    }
    if (failures_ > 0 && log_) log_->info(role_.file + " " + path_ + " written again");
    failures_ = 0;
    skipFrames_ = 0;
    lastFailure_.clear();
    pending_.reset();
    return true;
}

void SafeFile::endOfFrame() {
    if (!pending_) return;
    if (skipFrames_ > 0) {
        --skipFrames_;
        return;
    }
    flush();
}

void SafeFile::writeFailed(const std::string& reason) {
    // A repeat of the same reason stays quiet; a different one is logged even in the middle of a
    // run of failures.
    if ((failures_ == 0 || reason != lastFailure_) && log_)
        log_->error("Could not write " + lowerFile() + " " + path_ + " (" + reason +
                    "); changes are kept in memory and the write is retried");
    lastFailure_ = reason;
    ++failures_;
    // Doubles with each failure: 2 frames after the first, 4 after the second, 512 after the
    // ninth, then 1024 cut to 600. Capping the exponent at 10 keeps the shift in range however
    // long the failures go on.
    skipFrames_ = std::min(kLongestBackOff, 1L << std::min(failures_, 10));
}

std::string SafeFile::lowerFile() const {
    auto name = role_.file;
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace sr
