#include "frontend/program/data_files.h"

#include "platform/ads/ad_settings.h"
#include "scenes/scenes.h"

namespace sr {

namespace {

struct DataFile {
    const char* name;
    std::optional<std::string> (*problem)(const std::string& path);
};

// backend.json is checked where the program reads it for the backend, which keeps its settings.
constexpr DataFile kDataFiles[] = {
    {"levels.json", levelsFileProblem},
    {"menus.json", menusFileProblem},
    {"ads.json", adSettingsProblem},
};

} // namespace

std::optional<std::string> dataFilesProblem(const std::string& dataDir) {
    for (const auto& file : kDataFiles)
        if (auto problem = file.problem(dataDir + "/" + file.name)) return problem;
    return std::nullopt;
}

} // namespace sr
