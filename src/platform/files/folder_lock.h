#pragma once
// An advisory lock (flock) on a folder for as long as the lock lives, so two
// copies of the game never write the same preference folder. The kernel
// drops it when the process ends, however it ends.
#include <string>

namespace sr {

class FolderLock {
public:
    enum class State {
        Held,     // this process holds the folder
        Busy,     // another process holds it
        Unlocked, // the folder could not be made or locked; nothing is held
    };

    // Makes the folder when it is missing, then tries the lock without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is not held, when it is Unlocked: "Permission denied".
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string reason_;
};

} // namespace sr
