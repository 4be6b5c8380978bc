#pragma once
// What others use of the frontend: the program's command line (headless runs,
// scenarios, autoplay). Everything else is the runner's own.
#include "frontend/headless.h"
