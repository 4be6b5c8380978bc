#pragma once
namespace sr {
// The command line: headless with --headless, else in a window (see usage).
int runHeadlessMain(int argc, char** argv);
}
