#pragma once
// What the game can hand the player to send: the level's replay as it
// stands (or its kill-cam clip, once the window keeps one), copied to a
// folder the player can reach. The front end that keeps replays says how;
// without one there is nothing to share.
#include <functional>
#include <optional>
#include <string>

namespace sr {

class Engine;

struct SharedFile {
    std::string path;
    std::string type; // media type
};

class SharedFiles {
public:
    using Keeper = std::function<std::optional<SharedFile>()>;

    explicit SharedFiles(Engine&) {}
    void setKeeper(Keeper keeper) { keeper_ = std::move(keeper); }
    // The file to share now, written afresh; none when no keeper is set or it failed.
    std::optional<SharedFile> keep() const { return keeper_ ? keeper_() : std::nullopt; }

private:
    Keeper keeper_;
};

// The folder shared files go to: shared/ beside the preference file.
std::string sharedFolder(const std::string& prefsPath);

} // namespace sr
