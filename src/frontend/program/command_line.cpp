/*
 * Turns the arguments into ProgramOptions in one pass from left to right, stopping at the first
 * bad one with its reason in error. Values are checked as they are read, while combinations wait
 * for clashOf after the loop, so the order of the options does not decide whether they clash. The
 * usage text here is printed with such a reason above it.
 */
#include "frontend/program/command_line.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/device_identity.h"
#include "sr_wire/iso_week.h"

namespace sr {

namespace {

// Options that mean nothing together or alone, refused rather than ignored.
std::optional<std::string> clashOf(const ProgramOptions& options) {
    // The first test that matches gives the message: --level 3 --campaign without --autoplay is
    // told that the two exclude each other, not that they need --autoplay.
    const auto& autoplay = options.autoplayOptions;
    if (autoplay.campaign && autoplay.level) return "--level and --campaign exclude each other";
    if ((autoplay.campaign || autoplay.level) && !options.autoplay) return "--level and --campaign need --autoplay";
    if (autoplay.report && !options.autoplay && options.challenge.empty()) return "--report needs --autoplay or --challenge";
    if (!options.challenge.empty() && !options.headless) return "--challenge needs --headless";
    if (!options.challenge.empty() && (!options.scenario.empty() || !options.replay.empty()))
        return "--challenge excludes --scenario and --replay";
    // --challenge goes with --report or with --autoplay, but not with both: --report passes the
    // earlier test thanks to the week and is refused here once --autoplay joins it.
    if (!options.challenge.empty() && options.autoplay && (autoplay.level || autoplay.campaign || autoplay.report))
        return "--autoplay --challenge plays the week's level alone: no --level, --campaign or --report";
    if (options.autoplay && !options.scenario.empty()) return "--autoplay and --scenario exclude each other";
    // Only the four options noted in windowOption are refused here; --primitive-models and
    // --alternate-looks are not noted, so they pass with --headless and with --clip.
    if (options.headless && !options.windowOption.empty())
        return options.windowOption + " is for the window; --headless has none";
    if (options.verifyScore && (options.replay.empty() || !options.headless))
        return "--verify-score needs --replay and --headless";
    if (!options.replay.empty() && options.autoplay) return "--replay excludes --autoplay";
    if (!options.clip.empty() && (options.replay.empty() || options.headless || !options.scenario.empty()))
        return "--clip needs --replay, drawn in a window: no --headless or --scenario";
    if (!options.clip.empty() && !options.windowOption.empty())
        return "--clip draws at 640x360 off screen; " + options.windowOption + " has no say";
    if (!options.replay.empty() && options.headless && !options.scenario.empty())
        return "--replay excludes --scenario headless (a window's scenario drives its viewer)";
    return std::nullopt;
}

// The week --challenge names, for the autoplay too; false, with the reason, when no such week exists.
bool takeWeek(ProgramOptions& options, std::string& error) {
    // Copied before the check, which does no harm: a week that does not exist ends the parse and
    // these options are dropped.
    options.autoplayOptions.challengeWeek = options.challenge;
    if (sr_wire::parseIsoWeek(options.challenge)) return true;
    error = "--challenge expects an ISO week that exists, such as 2027-W01, got " + options.challenge;
    return false;
}

} // namespace

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "%s\nusage: sniper-rescue [--headless | --window WxH | --fullscreen | --low-power | --no-vsync |\n"
                 "                      --primitive-models | --alternate-looks]\n"
                 "                     [--scenario FILE | --autoplay [--level N | --campaign] [--report] |\n"
                 "                      --replay FILE [--verify-score | --clip OUT.webp] | --challenge WEEK [--report]]\n"
                 "                     [--prefs PATH] [--log FILE] [--data DIR] [--backend local|URL|off] [--device-id ID]\n"
                 "                     [--read-only]\n",
                 why.c_str());
    return 2;
}

std::optional<ProgramOptions> parseCommandLine(int argc, char** argv, std::string& error) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so --log --headless names the log file
        // "--headless". A missing value and an empty one get different messages, and i moves on
        // only when a value is taken, so the loop does not read that value as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = arg + (i + 1 >= argc ? " needs a value" : " needs a value, got an empty one");
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Stands apart from the chain below, which still has to act on the same argument. Only the
        // first is kept: --fullscreen --no-vsync stores --fullscreen, though both take effect.
        if (arg == "--window" || arg == "--fullscreen" || arg == "--low-power" || arg == "--no-vsync")
            if (options.windowOption.empty()) options.windowOption = arg;
        if (arg == "--headless") options.headless = true;
        else if (arg == "--read-only") options.readOnly = true;
        else if (arg == "--scenario") { if (!value(options.scenario)) return std::nullopt; }
        else if (arg == "--replay") { if (!value(options.replay)) return std::nullopt; }
        else if (arg == "--verify-score") options.verifyScore = true;
        else if (arg == "--clip") { if (!value(options.clip)) return std::nullopt; }
        else if (arg == "--prefs") { if (!value(options.prefs)) return std::nullopt; }
        else if (arg == "--log") { if (!value(options.logFile)) return std::nullopt; }
        else if (arg == "--backend") {
            std::string text;
            if (!value(text)) return std::nullopt;
            auto choice = parseBackendChoice(text, error);
            if (!choice) return std::nullopt;
            // Replaces the whole choice, so of two --backend options the last one holds.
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
        else if (arg == "--challenge") {
            if (!value(options.challenge)) return std::nullopt;
            if (!takeWeek(options, error)) return std::nullopt;
        }
        else if (arg == "--autoplay") options.autoplay = true;
        else if (arg == "--fullscreen") options.window.window.fullscreen = true;
        else if (arg == "--low-power") options.window.lowPower = true;
        else if (arg == "--no-vsync") options.window.window.vsync = false;
        else if (arg == "--primitive-models") options.window.primitiveModels = true;
        else if (arg == "--alternate-looks") options.window.alternateLooks = true;
        else if (arg == "--window") {
            std::string size;
            if (!value(size)) return std::nullopt;
            // The size goes straight into the window's settings; a refused one returns at once, so
            // nothing half read is ever used.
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
            // atoi reads "7x", "07" and "+7" all as 7, so the number is written back and compared
            // with the text, which refuses all three. A word gives 0 and fails the same
            // comparison; 0 and 11 survive it and are stopped by the range.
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
    // Has to follow the loop, since a clash depends on the whole line: --level 3 --autoplay is
    // accepted although --autoplay comes second.
    if (auto clash = clashOf(options)) {
        error = *clash;
        return std::nullopt;
    }
    return options;
}

} // namespace sr
