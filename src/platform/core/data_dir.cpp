/*
 * Finds the data directory from the running program's own path, read through the /proc/self/exe
 * link, so the working directory plays no part and both public functions go by one list.
 */
#include "platform/core/data_dir.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace sr {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> candidates() {
    std::error_code error;
    const auto program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto dir = program.parent_path();
    // The .. is folded away as text: /opt/game/bin gives /opt/game/share/sniper-rescue.
    return {dir / "data", (dir / ".." / "share" / "sniper-rescue").lexically_normal()};
}

} // namespace

std::string locateDataDir() {
    for (const auto& dir : candidates()) {
        std::error_code error;
        if (fs::is_directory(dir, error)) return dir.string();
    }
    return {};
}

std::string dataDirCandidates() {
    std::string list;
    for (const auto& dir : candidates()) list += (list.empty() ? "" : " or ") + dir.string();
    return list.empty() ? "(the program's own path is unknown)" : list;
}

} // namespace sr
