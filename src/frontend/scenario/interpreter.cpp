/*
 * Parses scenario text into checked lines and runs them one by one against a command table.
 * parseScenario looks up and checks each line, and the runScenario overloads all lead to the one
 * taking a driver, which gives every line its own ScenarioContext and passes it to runLine.
 * Commands act through that context and report trouble by throwing ScenarioFailure. The first line
 * that fails ends the run, so later lines can count on the earlier ones having held.
 */
#include "frontend/scenario/interpreter.h"

#include <charconv>
#include <sstream>

#include "platform/replay/replay.h"
#include "platform/text/text.h"

namespace sr {

void expect(bool held, const std::string& message) {
    if (!held) throw ScenarioFailure{message};
}

// Cuts words off the front of rest instead of joining words again, so blanks inside the remainder
// survive. With rest Label "a  b" and n = 1, the cut falls after Label and the trim leaves "a  b"
// with both inner blanks. If there are n words or fewer, the result is empty.
std::string ScenarioLine::restAfter(std::size_t n) const {
    std::string text = rest;
    for (std::size_t i = 0; i < n; ++i) {
        const auto start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return "";
        const auto end = text.find_first_of(" \t", start);
        text = end == std::string::npos ? "" : text.substr(end);
    }
    return trim(text);
}

std::string textValue(const std::string& text) {
    // Only the outer pair goes; quotes further in stay. The size test keeps a lone quote from
    // serving as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

std::optional<std::string> textProblem(const std::string& text) {
    // Only a text that opens with a quote needs to close it: abc" passes as plain text, while "abc
    // and a lone quote are refused.
    if (!text.empty() && text.front() == '"' && (text.size() < 2 || text.back() != '"'))
        return "has a quoted text without its closing quote";
    return std::nullopt;
}

std::optional<std::string> endsInNumber(const ScenarioLine& line, std::size_t words, const std::string& what) {
    if (auto r = needWords(line, words, words)) return r;
    // The last word is read at words - 1, so callers must ask for at least one word.
    if (!asNumber(line.words[words - 1])) return "expects " + what + ", got \"" + line.words[words - 1] + "\"";
    return std::nullopt;
}

std::optional<std::string> needWords(const ScenarioLine& line, std::size_t min, std::size_t max) {
    if (line.words.size() < min) return "expects at least " + std::to_string(min) + " argument(s)";
    if (line.words.size() > max) return "expects at most " + std::to_string(max) + " argument(s)";
    return std::nullopt;
}

std::optional<int> asInt(const std::string& word) {
    int value = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: 12x stops at the x and is refused. So are an empty word, a
    // leading plus sign and a value too large for an int.
    if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
    return value;
}

// Follows the same rules as asInt but also accepts exponents, "inf" and "nan", so a caller that
// needs a finite value has to test for it, as checkSeconds does.
std::optional<double> asNumber(const std::string& word) {
    double value = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
    return value;
}

bool ScenarioContext::step() {
    // Asked before the driver's own stepper as well, so neither way of stepping runs a frame after
    // a quit.
    if (engine.quitRequested()) return false;
    if (stepper_) return stepper_();
    engine.step();
    return true;
}

void ScenarioContext::frames(long count) {
    // A quit ends the loop early without a failure; the caller is not told how many frames ran.
    for (long i = 0; i < count && step(); ++i) {
    }
}

void ScenarioContext::runUntil(const std::function<bool()>& done, long limit, const std::string& what) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // test after the loop covers the last frame: with a limit of 600, something that comes true in
    // frame 600 still counts.
    for (long i = 0; i < limit; ++i) {
        if (done()) return;
        if (!step()) throw ScenarioFailure{what + " did not happen: the game has quit"};
    }
    if (!done()) throw ScenarioFailure{what + " did not happen within " + std::to_string(limit) + " frames"};
}

// A component on an object active in the hierarchy is returned at once. The first match on an
// inactive object is only remembered, and used when the whole search finds no active one. A data
// asset comes last, so a live component hides an asset of the same name.
Inspectable& ScenarioContext::target(const std::string& className) {
    Inspectable* fallback = nullptr;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed()) continue;
        for (const auto& component : object->components()) {
            if (component->isDestroyed() || className != component->className()) continue;
            if (object->activeInHierarchy()) return *component;
            if (!fallback) fallback = component.get();
        }
    }
    if (fallback) return *fallback;
    if (auto* asset = engine.asset(className)) return *asset;
    throw ScenarioFailure{"no live " + className};
}

// The returned field lives in the caller's inspector, which must therefore outlast every use of
// the reference. The enabled flag is added only if the behaviour lists no field of that name, so
// its own field takes precedence.
const Field& fieldOf(Inspectable& target, const std::string& name, Inspector& inspector) {
    target.inspect(inspector);
    if (auto* b = dynamic_cast<Behaviour*>(&target); b && name == "enabled" && !inspector.findField(name))
        inspector.field(name, EnabledFlag{b});
    if (const auto* f = inspector.findField(name)) return *f;
    throw ScenarioFailure{std::string(target.className()) + " has no field \"" + name + "\""};
}

SceneObject& ScenarioContext::object(const std::string& path) {
    if (auto* found = findObjectAt(engine, path)) return *found;
    throw ScenarioFailure{"no object at \"" + path + "\""};
}

std::variant<std::vector<ScenarioLine>, ParseError> parseScenario(const std::string& text,
                                                                  const ScenarioCommands& commands) {
    std::vector<ScenarioLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++number;
        const auto body = trim(raw);
        // A # opens a comment only as the first character of the trimmed line; later in a line it
        // belongs to the arguments.
        if (body.empty() || body[0] == '#') continue;
        ScenarioLine line;
        line.number = number;
        std::istringstream words(body);
        words >> line.command;
        for (std::string w; words >> w;) line.words.push_back(w);
        // The body is trimmed, so the command starts at position 0 and its length is where the
        // rest begins.
        line.rest = trim(body.substr(line.command.size()));
        const auto it = commands.find(line.command);
        // The first bad line ends parsing, and the lines gathered so far are dropped with it.
        if (it == commands.end()) return ParseError{number, "unknown command \"" + line.command + "\""};
        if (auto reason = it->second.check(line))
            return ParseError{number, line.command + " " + *reason + " (usage: " + it->second.usage + ")"};
        lines.push_back(std::move(line));
    }
    return lines;
}

int reportMalformed(const ParseError& error, const Console& console) {
    console.err << "scenario line " << error.line << ": " << error.reason << std::endl;
    return 2;
}

int runScenario(const std::string& text, Engine& engine, CaptureSink& capture, const ScenarioCommands& commands,
                const Console& console) {
    auto parsed = parseScenario(text, commands);
    if (auto* error = std::get_if<ParseError>(&parsed)) return reportMalformed(*error, console);
    return runScenario(std::get<std::vector<ScenarioLine>>(parsed), engine, capture, commands, console);
}

void runLine(ScenarioContext& context, const ScenarioLine& line, const ScenarioCommands& commands) {
    const auto& command = commands.at(line.command);
    if (!command.recordedWhole) return command.run(context, line);
    // Rebuilt from the command and rest, so blanks inside the arguments are kept while the gap
    // after the command becomes a single one.
    const std::string text = line.rest.empty() ? line.command : line.command + " " + line.rest;
    // Needs a name: it has to live until command.run returns, and an unnamed temporary would be
    // gone before the command starts.
    ReportedInput input(context.engine, {0, InputKind::Command, {}, 0, {}, text});
    command.run(context, line);
}

int runScenario(const std::vector<ScenarioLine>& lines, Engine& engine, CaptureSink& capture,
                const ScenarioCommands& commands, const Console& console) {
    // The empty stepper makes ScenarioContext::step call the engine itself.
    return runScenario(lines, {[&engine]() -> Engine& { return engine; }, {}}, capture, commands, console);
}

int runScenario(const std::vector<ScenarioLine>& lines, const ScenarioDriver& driver, CaptureSink& capture,
                const ScenarioCommands& commands, const Console& console) {
    const auto fail = [&](const ScenarioLine& line, const std::string& why) {
        console.out << "FAILED line " << line.number << " (" << line.command << " " << line.rest << "): " << why
                    << std::endl;
        console.err << "scenario failed at line " << line.number << ": " << why << std::endl;
        return 1;
    };
    for (const auto& line : lines) {
        try {
            // The driver is asked for its engine again on every line, because it may have replaced
            // it since the last one. A reference to the engine must not be kept from line to line.
            ScenarioContext context(driver.engine(), capture, driver.step);
            runLine(context, line, commands);
        } catch (const ScenarioFailure& failure) {
            return fail(line, failure.message);
        } catch (const std::exception& e) {
            return fail(line, e.what());
        }
    }
    // Also reached with an empty list, so a scenario of nothing but comments passes.
    console.out << "scenario passed" << std::endl;
    return 0;
}

} // namespace sr
