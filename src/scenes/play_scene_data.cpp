/*
 * Reads each level's objective and time limit from JSON into two parallel lists of kLevelCount
 * entries. loadPlayData fetches the file and passes its text to parsePlayData, which logs the
 * problems it meets. Both return full-length lists even on failure, blank where nothing valid was
 * read.
 */
#include "platform/core/engine.h"
#include "platform/text/data_node.h"
#include "platform/text/json_text.h"
#include "platform/text/text_file.h"
#include "scenes/level_content.h"
#include "scenes/play_scene_parts.h"

namespace sr {

namespace {
const char* kPlayDataFile = "play.json";
constexpr float kLongestLevel = 86400; // seconds: a day

PlayData blankPlayData() { return {std::vector<std::string>(kLevelCount), std::vector<float>(kLevelCount, 0.0f)}; }
} // namespace

PlayData parsePlayData(const std::string& text, Log& log, const std::string& file) {
    auto data = blankPlayData();
    const auto problem = [&](const std::string& what) { log.error("play data " + file + ": " + what); };
    std::string syntax;
    const auto json = parseJsonText(text, syntax);
    if (!json) {
        problem(syntax);
        return data;
    }
    std::vector<DataNode> levels;
    try {
        levels = DataNode(*json)["levels"].list();
    } catch (const DataError& e) {
        problem(e.what());
        return data;
    }
    // A wrong count is logged but not fatal: with two levels too few the last two stay blank, and
    // extra ones are ignored.
    if (levels.size() != static_cast<std::size_t>(kLevelCount))
        problem("expected " + std::to_string(kLevelCount) + " levels, found " + std::to_string(levels.size()));
    for (std::size_t n = 0; n < levels.size() && n < data.objectives.size(); ++n) {
        try {
            // Either read can throw, so the objective waits in a local until the time has passed
            // too. A levelTime of -5 leaves the level blank in both lists, and the loop goes on to
            // the next.
            const auto objective = levels[n]["objective"].text();
            data.levelTimes[n] = levels[n]["levelTime"].real(0, kLongestLevel);
            data.objectives[n] = objective;
        } catch (const DataError& e) {
            problem(e.what());
        }
    }
    return data;
}

PlayData loadPlayData(Log& log) {
    const auto path = Engine::current().dataFile(kPlayDataFile);
    const auto file = readTextFileWithReason(path);
    if (!file.text) {
        log.error("play data: cannot read " + path + " (" + file.reason + ")");
        return blankPlayData();
    }
    return parsePlayData(*file.text, log, path);
}

} // namespace sr
