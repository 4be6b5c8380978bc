/*
 * Gives the replay's player a way to run the scenario lines a replay holds. Each text is parsed
 * and run by itself, and what went wrong comes back as a reason, none meaning success.
 */
#include "frontend/program/replay_run.h"

namespace sr {

CommandPlayer scenarioLines(Engine& engine, CaptureSink& capture, const ScenarioCommands& commands) {
    // Holds references only, so the engine, the capture and the commands must outlive the returned
    // function.
    return [&engine, &capture, &commands](const std::string& text) -> std::optional<std::string> {
        auto parsed = parseScenario(text, commands);
        if (auto* malformed = std::get_if<ParseError>(&parsed)) return malformed->reason;
        const auto& lines = std::get<std::vector<ScenarioLine>>(parsed);
        if (lines.size() != 1 || !commands.at(lines.front().command).recordedWhole)
            return std::string("is not one a replay holds");
        ScenarioContext context(engine, capture);
        // A failed line becomes a returned reason here, so a ScenarioFailure does not unwind
        // through the player.
        try {
            runLine(context, lines.front(), commands);
        } catch (const ScenarioFailure& failure) {
            return failure.message;
        }
        return std::nullopt;
    };
}

int runReplay(Engine& engine, CaptureSink& capture, const Replay& replay, const std::string& path,
              const ScenarioCommands& commands) {
    shareThePlayedReplay(engine, replay);
    return playReplay(engine, replay, path, scenarioLines(engine, capture, commands));
}

} // namespace sr
