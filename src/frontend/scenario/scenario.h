#pragma once
// What others use of the scenario interpreter: parsing and running scenario
// files, and every command the game offers. Internal: each command group.
#include "frontend/scenario/interpreter.h"
#include "frontend/scenario/scenario_commands.h"
