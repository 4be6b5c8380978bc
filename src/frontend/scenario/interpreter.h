#pragma once
// Scenario files: one command a line, '#' starts a comment. A file is parsed
// whole before anything runs, so a malformed line never half-runs a scenario.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/autoplay/autoplay.h"
#include "platform/core/engine.h"
#include "platform/core/object_path.h"
#include "platform/log/log.h"

namespace sr {

struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<std::string> words; // after the command, split on blanks
    std::string rest;               // everything after the command, trimmed

    // The text after the first n words, trimmed.
    std::string restAfter(std::size_t n) const;
};

// An expectation that did not hold, or a command that could not act.
struct ScenarioFailure {
    std::string message;
};

// Fails the line with the message unless held.
void expect(bool held, const std::string& message);

class ScenarioContext {
public:
    ScenarioContext(Engine& engine, CaptureSink& capture, std::function<bool()> stepper = {})
        : engine(engine), capture(capture), stepper_(std::move(stepper)) {}
    Engine& engine;
    CaptureSink& capture;

    // One frame; false, and none run, once the game has quit: the run is over
    // and only expectations remain.
    bool step();
    void frames(long count);
    // Runs frames until done() holds; fails after limit frames.
    void runUntil(const std::function<bool()>& done, long limit, const std::string& what);
    // The first live behaviour of that class, else the data asset of that name.
    Inspectable& target(const std::string& className);
    // An object by name or "Panel/Child" path (findObjectAt).
    SceneObject& object(const std::string& path);

private:
    std::function<bool()> stepper_; // a frame is the driver's, when it has its own
};

// What runs the frames: the engine, or one that changes (a replay viewer
// starts a fresh engine on a seek back) with its own way of stepping.
struct ScenarioDriver {
    std::function<Engine&()> engine;
    std::function<bool()> step; // false once over; empty: the engine steps
};

// A named field of the target, read through inspector; a behaviour's enabled
// flag is a field of every behaviour that lists none of that name.
const Field& fieldOf(Inspectable& target, const std::string& name, Inspector& inspector);

struct ScenarioCommand {
    std::string usage;
    // A reason when the line is malformed, checked before anything runs.
    std::function<std::optional<std::string>(const ScenarioLine&)> check;
    std::function<void(ScenarioContext&, const ScenarioLine&)> run;
    // The line changes the game without a frame and no input path notes it
    // (call, set, a preference): a replay keeps the line itself.
    bool recordedWhole = false;
};

using ScenarioCommands = std::map<std::string, ScenarioCommand>;

struct ParseError {
    int line;
    std::string reason;
};

// Splits the text into lines and checks each against the commands.
std::variant<std::vector<ScenarioLine>, ParseError> parseScenario(const std::string& text,
                                                                  const ScenarioCommands& commands);

// Exit status: 0 all held, 1 an expectation failed, 2 the file is malformed.
int runScenario(const std::string& text, Engine& engine, CaptureSink& capture, const ScenarioCommands& commands,
                const Console& console = {});
// Runs lines already parsed, so a malformed file is refused before any engine starts.
int runScenario(const std::vector<ScenarioLine>& lines, Engine& engine, CaptureSink& capture,
                const ScenarioCommands& commands, const Console& console = {});
int runScenario(const std::vector<ScenarioLine>& lines, const ScenarioDriver& driver, CaptureSink& capture,
                const ScenarioCommands& commands, const Console& console = {});
// Runs one line as the scenario does (noting it for a replay when it is
// recordedWhole); a ScenarioFailure says why it could not.
void runLine(ScenarioContext& context, const ScenarioLine& line, const ScenarioCommands& commands);
// Prints "scenario line N: reason"; the exit status 2.
int reportMalformed(const ParseError& error, const Console& console = {});

// Text arguments: in double quotes the text is literal, so "" and " " can be
// written; unquoted, it is the rest of the line, trimmed.
std::string textValue(const std::string& text);
// A reason when a quoted text is not closed.
std::optional<std::string> textProblem(const std::string& text);

// Argument checks shared by command tables.
std::optional<std::string> needWords(const ScenarioLine& line, std::size_t min, std::size_t max);
// Exactly `words` words, the last a number ("expects WHAT, got ..." when not).
std::optional<std::string> endsInNumber(const ScenarioLine& line, std::size_t words, const std::string& what);
std::optional<int> asInt(const std::string& word);
std::optional<double> asNumber(const std::string& word);

} // namespace sr
