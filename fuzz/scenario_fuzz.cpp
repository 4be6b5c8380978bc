// Scenario files: any text is either refused with a line and a reason or
// parsed into lines whose checks all held. Nothing may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/scenario/scenario_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const sr::ScenarioCommands commands = sr::allScenarioCommands();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = sr::parseScenario(text, commands);
    if (const auto* error = std::get_if<sr::ParseError>(&parsed)) {
        if (error->line < 1 || error->reason.empty()) __builtin_trap();
    }
    return 0;
}
