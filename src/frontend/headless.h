#pragma once
namespace sr {
// The command line: --headless [--scenario FILE] [--prefs PATH] [--log FILE].
int runHeadlessMain(int argc, char** argv);
}
