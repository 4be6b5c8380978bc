/*
 * Opens the folder itself and keeps an exclusive flock on that descriptor, which stays open just
 * as long as the lock is held.
 */
#include "platform/files/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sr {

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    int status;
    // A signal can interrupt the call before it decides, so it is asked again.
    while ((status = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (status == 0) {
        state_ = State::Held;
        return;
    }
    // errno is read before close, which may overwrite it.
    if (errno == EWOULDBLOCK) state_ = State::Busy;
    else reason_ = std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace sr
