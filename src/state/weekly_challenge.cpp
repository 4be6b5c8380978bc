#include "state/weekly_challenge.h"

#include "platform/core/engine.h"
#include "platform/core/wall_date.h"
#include "sr_wire/iso_week.h"
#include "state/chosen_level.h"

namespace sr {

WeeklyChallenge& WeeklyChallenge::of(Engine& engine) { return engine.service<WeeklyChallenge>(); }

std::string WeeklyChallenge::thisWeek() const {
    return sr_wire::formatIsoWeek(sr_wire::isoWeekOfUnixSeconds(engine_.service<WallDate>().unixSeconds()));
}

bool playingChallenge() { return GameManager::Instance && chosenLevel() == kChallengeLevel; }

} // namespace sr
