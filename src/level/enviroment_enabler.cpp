/*
 * Reads the game manager's currentMode once: mode 2 turns one environment on and the other off,
 * mode 1 only turns SniperEnv on, and another value logs an error and changes neither.
 */
#include "level/enviroment_enabler.h"

#include "platform/core/engine.h"
#include "state/game_manager.h"

namespace sr {

void EnviromentEnabler::onBeforeFirstFrame() {
    switch (GameManager::Instance->currentMode) {
    case 2:
        CampaignEnv->setActive(true);
        SniperEnv->setActive(false);
        break;
    case 1: SniperEnv->setActive(true); break;
    default: engine().log().error("Current Mode Not Selected");
    }
}

void EnviromentEnabler::inspect(Inspector& in) {
    in.field("CampaignEnv", CampaignEnv);
    in.field("SniperEnv", SniperEnv);
}

} // namespace sr
