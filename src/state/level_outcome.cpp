#include "state/level_outcome.h"

#include "platform/core/engine.h"
#include "state/coins.h"

namespace sr {

void OutcomeEvent::subscribe(const Behaviour& owner, std::function<void()> reaction) {
    reactions_.push_back({Ref<const Behaviour>(owner), std::move(reaction)});
}

void OutcomeEvent::fire() {
    std::erase_if(reactions_, [](const Reaction& r) { return !r.owner; });
    // A reaction may subscribe others; they hear the next report, not this one.
    for (const auto& reaction : std::vector(reactions_))
        if (reaction.owner) reaction.run();
}

LevelOutcome& LevelOutcome::of(Engine& engine) { return engine.service<LevelOutcome>(); }

void LevelOutcome::zombieKilled() {
    --liveZombies;
    coins::add(engine_.prefs(), kKillReward);
}

} // namespace sr
