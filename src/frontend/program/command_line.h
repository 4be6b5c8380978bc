#pragma once
// What the command line asks for (see usage); refused before anything runs
// when an option is unknown, lacks its value or clashes with another.
#include <optional>
#include <string>

#include "frontend/autoplay/autoplay.h"
#include "frontend/program/backend_setup.h"
#include "frontend/window/window.h"
#include "platform/prefs/prefs.h"

namespace sr {

struct ProgramOptions {
    bool headless = false;
    std::string scenario;
    std::string replay; // a replay file to play back headless
    bool verifyScore = false; // with replay: print only the weekly challenge's week and score
    std::string clip; // with replay: the file its kill-cam clip is written to
    std::string challenge; // an ISO week whose challenge level is chosen and reported
    std::string prefs = PreferenceStore::defaultPath();
    std::string logFile;
    std::string dataDir; // empty: found beside the program
    std::optional<std::string> deviceId;
    bool autoplay = false;
    AutoplayOptions autoplayOptions;
    BackendChoice backend;
    WindowRunSettings window;
    std::string windowOption; // the first option of the window's given, for --headless to refuse
    bool readOnly = false;    // read the preference folder, never write it
};

// Null, with the reason in error, when the command line cannot be carried out.
std::optional<ProgramOptions> parseCommandLine(int argc, char** argv, std::string& error);

// Prints why and the usage on stderr; the exit status 2.
int usage(const std::string& why);

} // namespace sr
