namespace sr { int runHeadlessMain(int, char**) { return 0; } }
