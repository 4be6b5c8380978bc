/*
 * Hands the command line to runProgram and returns its result as the exit status.
 */
#include "frontend/program/program.h"

int main(int argc, char** argv) { return sr::runProgram(argc, argv); }
