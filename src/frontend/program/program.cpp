#include "frontend/program/program.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <variant>

#include "frontend/program/challenge_finder.h"
#include "frontend/program/data_files.h"
#include "frontend/program/game_setup.h"
#include "frontend/program/headless.h"
#include "frontend/program/replay_run.h"
#include "frontend/program/replay_window.h"
#include "frontend/replay/replay.h"
#include "platform/app/device_identity.h"
#include "platform/backend/backend.h"
#include "platform/core/data_dir.h"
#include "platform/files/files.h"
#include "platform/text/text_file.h"
#include "scenes/game.h"

namespace sr {

namespace {

// The scenario's lines, or the exit status that refuses it.
std::variant<std::vector<ScenarioLine>, int> readScenario(const std::string& path, const ScenarioCommands& commands) {
    if (path.empty()) return std::vector<ScenarioLine>{};
    const auto file = readTextFileWithReason(path);
    if (!file.text) return usage("cannot read scenario " + path + " (" + file.reason + ")");
    auto parsed = parseScenario(*file.text, commands);
    if (auto* malformed = std::get_if<ParseError>(&parsed)) return reportMalformed(*malformed);
    return std::move(std::get<std::vector<ScenarioLine>>(parsed));
}

// The data directory with every file in it checked, or the exit status when
// there is none or a file is wrong (said in one line: the game is not run).
std::variant<std::string, int> findDataDir(const ProgramOptions& options) {
    const std::string dataDir = options.dataDir.empty() ? locateDataDir() : options.dataDir;
    std::error_code notThere;
    if (dataDir.empty()) return usage("no data directory at " + dataDirCandidates() + "; name one with --data DIR");
    if (!std::filesystem::is_directory(dataDir, notThere)) return usage("--data " + dataDir + " is not a directory");
    if (auto problem = dataFilesProblem(dataDir)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 2;
    }
    return dataDir;
}

// The authored data the program reads before the engine starts, or the exit
// status that refuses it: one message naming the file, the place and the rule.
std::variant<BackendSettings, int> readBackendData(const std::string& dataDir) {
    auto settings = loadBackendSettings((std::filesystem::path(dataDir) / "backend.json").string());
    if (auto* why = std::get_if<std::string>(&settings)) {
        std::fprintf(stderr, "%s\n", why->c_str());
        return 2;
    }
    return std::get<BackendSettings>(settings);
}

// Why the preference path cannot name a preference file, before anything is made there.
std::optional<std::string> prefsPathProblem(const std::string& path) {
    if (auto kind = notRegularFile(path)) return "--prefs " + path + " " + *kind + ", not a preference file";
    const auto name = std::filesystem::path(path).filename();
    if (name.empty() || name == "." || name == "..") return "--prefs " + path + " names a folder, not a preference file";
    return std::nullopt;
}

// The reason when the log file named on the command line cannot be opened.
std::optional<std::string> addLogFile(const std::string& path, EngineOptions& engineOptions) {
    if (path.empty()) return std::nullopt;
    auto file = std::make_shared<FileSink>(path);
    if (!file->isOpen()) return file->problem();
    engineOptions.sinks.push_back(std::move(file));
    return std::nullopt;
}


// The replay named on the command line, or the status that refuses it; none without --replay.
std::variant<std::optional<Replay>, int> readReplay(const ProgramOptions& options, const std::string& dataDir) {
    if (options.replay.empty()) return std::optional<Replay>{};
    auto loaded = loadReplay(options.replay, dataDir);
    if (const int* refused = std::get_if<int>(&loaded)) return *refused;
    return std::optional<Replay>{std::move(std::get<Replay>(loaded))};
}

// --challenge WEEK: offline, on preferences in memory, so the player's own
// files and server never change what it prints; the log goes only to --log.
int runChallengeProgram(ProgramOptions options, const std::string& dataDir, const BackendSettings& backend) {
    EngineOptions engineOptions;
    engineOptions.dataDir = dataDir;
    engineOptions.sinks = {std::make_shared<CaptureSink>()};
    if (auto reason = addLogFile(options.logFile, engineOptions))
        return usage("cannot open log file " + options.logFile + " (" + *reason + ")");
    Engine engine(engineOptions);
    options.backend.kind = BackendChoice::Kind::Off;
    setUpGame(engine, options, backend, nullptr);
    return runChallenge(engine, options.challenge, options.autoplayOptions.report);
}

} // namespace

int runProgram(int argc, char** argv) {
    std::string error;
    const auto options = parseCommandLine(argc, argv, error);
    if (!options) return usage(error);
    if (auto problem = prefsPathProblem(options->prefs)) return usage(*problem);

    // A malformed scenario is refused before the engine starts, so it touches no preference file.
    auto commands = allScenarioCommands();
    WindowCommandTarget windowTarget{nullptr, scenarioFolder(options->scenario)};
    ReplayViewerTarget viewerTarget;
    if (!options->headless) {
        addReplayViewerCommands(commands, viewerTarget);
        addWindowCommands(commands, windowTarget);
        addWindowBenchCommands(commands, windowTarget);
        addWindowLookCommands(commands, windowTarget);
        addWindowSceneryCommands(commands, windowTarget);
    }
    auto scenario = readScenario(options->scenario, commands);
    if (const int* refused = std::get_if<int>(&scenario)) return *refused;
    const auto dataDir = findDataDir(*options);
    if (const int* refused = std::get_if<int>(&dataDir)) return *refused;
    const auto backend = readBackendData(std::get<std::string>(dataDir));
    if (const int* refused = std::get_if<int>(&backend)) return *refused;

    if (!options->challenge.empty() && !options->autoplay)
        return runChallengeProgram(*options, std::get<std::string>(dataDir), std::get<BackendSettings>(backend));

    auto replayRead = readReplay(*options, std::get<std::string>(dataDir));
    if (const int* refused = std::get_if<int>(&replayRead)) return *refused;
    const auto& replay = std::get<std::optional<Replay>>(replayRead);
    const auto& lines = std::get<std::vector<ScenarioLine>>(scenario);
    if (replay && !options->headless)
        return runReplayWindow({{*options, *replay, std::get<std::string>(dataDir), std::get<BackendSettings>(backend), commands},
                                lines, windowTarget, viewerTarget});

    auto capture = std::make_shared<CaptureSink>();
    EngineOptions engineOptions;
    engineOptions.dataDir = std::get<std::string>(dataDir);
    std::shared_ptr<LogSink> out = std::make_shared<StreamSink>(stdout);
    if (replay) out = fromFrame(out, replay->header.startFrame);
    if (options->verifyScore) out = capture; // stdout carries the one line of the score
    // A replay plays on copies of the session's files: the player's own stay as they are.
    std::optional<ReplayHome> replayHome;
    if (replay) replayHome.emplace(*replay);
    engineOptions.prefsPath = replayHome ? replayHome->prefsPath() : options->prefs;
    engineOptions.sinks = {out, capture};
    if (auto reason = addLogFile(options->logFile, engineOptions))
        return usage("cannot open log file " + options->logFile + " (" + *reason + ")");
    // Held until the program ends: two copies writing one folder overwrite each other's progress.
    std::optional<FolderLock> lock;
    if (options->readOnly) engineOptions.prefsAccess = FileAccess::ReadOnly;
    else if (lock.emplace(folderOf(engineOptions.prefsPath)); lock->state() == FolderLock::State::Busy)
        return usage("another copy of the game is using " + folderOf(engineOptions.prefsPath) +
                     "; --read-only plays without writing there");
    Engine engine(engineOptions);
    setUpGame(engine, *options, std::get<BackendSettings>(backend), replay ? &*replay : nullptr);
    if (replay && options->verifyScore) return verifyChallengeScore(engine, *replay, options->replay);
    if (replay) return runReplay(engine, *capture, *replay, options->replay, commands);

    const int status = options->headless
                           ? runHeadless(engine, *capture, *options, lines, commands)
                           : runWindowed(engine, *capture,
                                         {options->window, !options->scenario.empty(), lines, options->autoplay,
                                          options->autoplayOptions},
                                         commands, windowTarget);
    finishReplays(engine);
    return status;
}

} // namespace sr
