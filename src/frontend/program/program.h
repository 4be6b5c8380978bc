#pragma once
// The program: reads the command line, sets up the engine, the backend and
// the game, then runs headless with --headless, else in a window (see usage).
namespace sr {

// The exit status: 2 for a command line that cannot be carried out.
int runProgram(int argc, char** argv);

} // namespace sr
