/*
 * Turns the preference file's path into its sibling folder named shared, touching no disk.
 */
#include "platform/replay/shared_files.h"

#include <filesystem>

namespace sr {

std::string sharedFolder(const std::string& prefsPath) {
    return (std::filesystem::path(prefsPath).parent_path() / "shared").string();
}

} // namespace sr
