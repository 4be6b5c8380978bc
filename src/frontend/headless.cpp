/*
 * Runs the program from its command line. The arguments are parsed into one options struct and
 * checked against each other, then the files and folders they name are checked, and only after
 * that is the engine built and handed to a window, a scenario, autoplay or a plain boot to the
 * main menu. The command table has to be filled before the scenario text is parsed against it, and
 * the device id and backend are set before the game is installed.
 */
#include "frontend/headless.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/autoplay.h"
#include "frontend/backend_setup.h"
#include "frontend/scenario_commands.h"
#include "platform/app/device_identity.h"
#include "platform/backend/backend_service.h"
#include "platform/core/data_dir.h"
#include "frontend/window_bench.h"
#include "frontend/window_main.h"
#include "platform/core/engine.h"
#include "platform/text/text_file.h"
#include "scenes/game.h"

namespace sr {

namespace {

// Empty strings and unset optionals mean the option was not given. This holds because parseOptions
// refuses an empty value, so an empty scenario or logFile cannot have come from the user.
struct Options {
    bool headless = false;
    std::string scenario;
    std::string prefs = PreferenceStore::defaultPath();
    std::string logFile;
    std::string dataDir; // empty: found beside the program
    std::optional<std::string> deviceId;
    bool autoplay = false;
    AutoplayOptions autoplayOptions;
    BackendChoice backend;
    WindowRunSettings window;
};

// Returns 2 so that a caller can report the problem and leave in one statement. The text is used
// only during the call, so a c_str() of a temporary is fine.
int usage(const char* why) {
    std::fprintf(stderr,
                 "%s\nusage: sniper-rescue [--headless | --window WxH | --fullscreen | --low-power | --no-vsync]\n"
                 "                     [--scenario FILE | --autoplay [--level N | --campaign] [--report]] [--prefs PATH]\n"
                 "                     [--log FILE] [--data DIR] [--backend local|URL|off] [--device-id ID]\n",
                 why);
    return 2;
}

// Options that mean nothing together or alone, refused rather than ignored.
std::optional<std::string> clashOf(const Options& options) {
    const auto& autoplay = options.autoplayOptions;
    if (autoplay.campaign && autoplay.level) return "--level and --campaign exclude each other";
    if ((autoplay.campaign || autoplay.level) && !options.autoplay) return "--level and --campaign need --autoplay";
    if (autoplay.report && !options.autoplay) return "--report needs --autoplay";
    if (options.autoplay && !options.scenario.empty()) return "--autoplay and --scenario exclude each other";
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it again as an option. A missing or empty value sets error and leaves i and the
        // target alone. Leading dashes are not special: --log --headless logs to a file named
        // --headless.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = arg + (i + 1 >= argc ? " needs a value" : " needs a value, got an empty one");
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--headless") options.headless = true;
        else if (arg == "--scenario") { if (!value(options.scenario)) return std::nullopt; }
        else if (arg == "--prefs") { if (!value(options.prefs)) return std::nullopt; }
        else if (arg == "--log") { if (!value(options.logFile)) return std::nullopt; }
        else if (arg == "--backend") {
            std::string text;
            if (!value(text)) return std::nullopt;
            auto choice = parseBackendChoice(text, error);
            // parseBackendChoice has already written the message to error.
            if (!choice) return std::nullopt;
            options.backend = *choice;
        }
        else if (arg == "--data") { if (!value(options.dataDir)) return std::nullopt; }
        else if (arg == "--device-id") {
            std::string id;
            if (!value(id)) return std::nullopt;
            if (!validDeviceId(id)) {
                error = "--device-id expects 16 to 128 of A-Z a-z 0-9 . _ : -, got " + id;
                return std::nullopt;
            }
            options.deviceId = id;
        }
        else if (arg == "--autoplay") options.autoplay = true;
        else if (arg == "--fullscreen") options.window.window.fullscreen = true;
        else if (arg == "--low-power") options.window.lowPower = true;
        else if (arg == "--no-vsync") options.window.window.vsync = false;
        else if (arg == "--window") {
            std::string size;
            if (!value(size)) return std::nullopt;
            // Width and height go straight into the options. A failure discards the whole struct,
            // so a half-read size cannot reach the window.
            if (!parseWindowSize(size, options.window.window.width, options.window.window.height)) {
                error = "--window expects a size like 1280x720, got " + size;
                return std::nullopt;
            }
        }
        else if (arg == "--campaign") options.autoplayOptions.campaign = true;
        else if (arg == "--report") options.autoplayOptions.report = true;
        else if (arg == "--level") {
            std::string level;
            if (!value(level)) return std::nullopt;
            const int n = std::atoi(level.c_str());
            // atoi stops at the first character that is not a digit, so the number is turned back
            // into text and compared: "3x" gives 3 and "07" gives 7, neither matches what was
            // typed, and both are refused. The range test then turns away 0 and 11.
            if (level != std::to_string(n) || n < 1 || n > 10) {
                error = "--level expects a level from 1 to 10, got " + level;
                return std::nullopt;
            }
            options.autoplayOptions.level = n;
        }
        else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the options does not matter: --level 3 --autoplay
    // passes either way round, while --level 3 alone is refused.
    if (auto clash = clashOf(options)) {
        error = *clash;
        return std::nullopt;
    }
    return options;
}

} // namespace

// Returns 2 for refused options and unusable paths, 1 when the plain boot does not reach the main
// menu, and otherwise what the chosen runner or reportMalformed returns.
int runHeadlessMain(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) return usage(error.c_str());

    if (auto kind = notRegularFile(options->prefs))
        return usage(("--prefs " + options->prefs + " " + *kind + ", not a preference file").c_str());

    // A malformed scenario is refused before the engine starts, so it touches no preference file.
    auto commands = allScenarioCommands();
    // Made before the window commands because they are given it while they are being added, with
    // its first member still null. runWindowed later receives this same object.
    WindowCommandTarget windowTarget{nullptr, scenarioFolder(options->scenario)};
    if (!options->headless) {
        // Scenario lines are parsed against this table, so the window commands belong to it only
        // when there will be a window.
        addWindowCommands(commands, windowTarget);
        addWindowBenchCommands(commands, windowTarget);
    }
    std::vector<ScenarioLine> scenario;
    if (!options->scenario.empty()) {
        const auto file = readTextFileWithReason(options->scenario);
        if (!file.text) return usage(("cannot read scenario " + options->scenario + " (" + file.reason + ")").c_str());
        auto parsed = parseScenario(*file.text, commands);
        if (auto* malformed = std::get_if<ParseError>(&parsed)) return reportMalformed(*malformed);
        scenario = std::move(std::get<std::vector<ScenarioLine>>(parsed));
    }

    // Only a run without --data searches for the folder. When that search finds nothing the path
    // is empty, and the message lists the places tried instead of an empty name.
    const std::string dataDir = options->dataDir.empty() ? locateDataDir() : options->dataDir;
    std::error_code notThere;
    if (dataDir.empty())
        return usage(("no data directory at " + dataDirCandidates() + "; name one with --data DIR").c_str());
    // With an error code passed in, is_directory returns false on a failed lookup instead of
    // throwing, so an unreadable path also ends in the usage message.
    if (!std::filesystem::is_directory(dataDir, notThere))
        return usage(("--data " + dataDir + " is not a directory").c_str());

    // Shared between the engine, which writes the log to it, and the window or scenario runner,
    // which gets it by reference.
    auto capture = std::make_shared<CaptureSink>();
    EngineOptions engineOptions;
    engineOptions.dataDir = dataDir;
    engineOptions.prefsPath = options->prefs;
    engineOptions.sinks = {std::make_shared<StreamSink>(stdout), capture};
    if (!options->logFile.empty()) {
        auto file = std::make_shared<FileSink>(options->logFile);
        if (!file->isOpen())
            return usage(("cannot open log file " + options->logFile + " (" + std::strerror(errno) + ")").c_str());
        engineOptions.sinks.push_back(std::move(file));
    }
    // Lives on this stack frame until the function returns, so the runners below can work on it by
    // reference.
    Engine engine(engineOptions);
    if (options->deviceId) engine.service<Device>().useId(*options->deviceId);
    setUpBackend(engine, options->backend);
    // The fixed clock's runs answer calls within their frame; a window never waits on the network.
    engine.service<BackendService>().setLockstep(options->headless);
    installGame(engine);

    if (!options->headless)
        return runWindowed(engine, *capture,
                           {options->window, !options->scenario.empty(), scenario, options->autoplay, options->autoplayOptions},
                           commands, windowTarget);
    // A windowed run has already returned, and clashOf has ruled out a scenario together with
    // autoplay, so at most one of these two tests can hold.
    if (!options->scenario.empty()) return runScenario(scenario, engine, *capture, commands);
    if (options->autoplay) return runAutoplay(engine, options->autoplayOptions);
    if (!bootToMainMenu(engine)) return 1;
    engine.log().info("Reached MainMenu"); // the main job without a scenario: boot and show the log
    return 0;
}

} // namespace sr
