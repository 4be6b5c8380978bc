#include "frontend/program/headless.h"

namespace sr {

int runHeadless(Engine& engine, CaptureSink& capture, const ProgramOptions& options,
                const std::vector<ScenarioLine>& scenario, const ScenarioCommands& commands) {
    if (!options.scenario.empty()) return runScenario(scenario, engine, capture, commands);
    if (options.autoplay) return runAutoplay(engine, options.autoplayOptions);
    if (!bootToMainMenu(engine)) return 1;
    engine.log().info("Reached MainMenu"); // the main job without a scenario: boot and show the log
    return 0;
}

} // namespace sr
