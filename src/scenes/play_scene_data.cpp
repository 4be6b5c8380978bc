#include <nlohmann/json.hpp>

#include "platform/text/text_file.h"
#include "scenes/level_content.h"
#include "scenes/play_scene_parts.h"

namespace sr {

namespace {
const char* kPlayDataFile = SR_DATA_DIR "/play.json";

PlayData blankPlayData() { return {std::vector<std::string>(kLevelCount), std::vector<float>(kLevelCount, 0.0f)}; }
} // namespace

PlayData parsePlayData(const std::string& text, Log& log) {
    auto data = blankPlayData();
    const auto problem = [&](const std::string& what) { log.error(std::string("play data: ") + what); };
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
        problem("expected an object with a \"levels\" array");
        return data;
    }
    const auto& levels = json["levels"];
    if (levels.size() != static_cast<std::size_t>(kLevelCount))
        problem("expected " + std::to_string(kLevelCount) + " levels, found " + std::to_string(levels.size()));
    for (std::size_t n = 0; n < levels.size() && n < data.objectives.size(); ++n) {
        const auto& level = levels[n];
        const auto objective = level.find("objective");
        const auto time = level.find("levelTime");
        if (!level.is_object() || objective == level.end() || !objective->is_string() || time == level.end() ||
            !time->is_number()) {
            problem("level entry " + std::to_string(n + 1) + " needs a text \"objective\" and a number \"levelTime\"");
            continue;
        }
        data.objectives[n] = objective->get<std::string>();
        data.levelTimes[n] = time->get<float>();
    }
    return data;
}

PlayData loadPlayData(Log& log) {
    const auto text = readTextFile(kPlayDataFile);
    if (!text) {
        log.error(std::string("play data: cannot read ") + kPlayDataFile);
        return blankPlayData();
    }
    return parsePlayData(*text, log);
}

} // namespace sr
