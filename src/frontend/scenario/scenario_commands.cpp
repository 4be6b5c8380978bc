/*
 * Builds the full command table by letting each group add its entries, then marks some of them by
 * name.
 */
#include "frontend/scenario/scenario_commands.h"

#include "frontend/scenario/ads_commands.h"
#include "frontend/scenario/backend_commands.h"
#include "frontend/scenario/core_commands.h"
#include "frontend/scenario/dump.h"
#include "frontend/scenario/menu_commands.h"
#include "frontend/scenario/play_commands.h"
#include "frontend/scenario/shot_commands.h"

namespace sr {

ScenarioCommands allScenarioCommands() {
    ScenarioCommands commands;
    addFlowCommands(commands);
    addMemberCommands(commands);
    addStateCommands(commands);
    addExpectCommands(commands);
    addDumpCommands(commands);
    addAdsCommands(commands);
    addBackendCommands(commands);
    addPlayCommands(commands);
    addShotCommands(commands);
    addMenuCommands(commands);
    // Has to follow the groups that add these names, because at() looks up an existing entry and,
    // unlike [], does not create one. Renaming a command means changing it here too.
    for (const char* name : {"call", "set", "level", "mode", "prefs-clear", "pref-int", "pref-string", "ad-fill",
                             "ad-outcome", "wall-date"})
        commands.at(name).recordedWhole = true;
    return commands;
}

} // namespace sr
