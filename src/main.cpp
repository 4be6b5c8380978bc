#include "frontend/headless.h"

int main(int argc, char** argv) { return sr::runHeadlessMain(argc, argv); }
