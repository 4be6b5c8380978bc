#pragma once
// The weekly challenge: one generated level a week, the same for every
// player, played in a level slot of its own after the ten with a loaned
// rifle, so only skill counts. It leaves the campaign's progress as it was.
#include <optional>
#include <string>

#include "state/game_manager.h"

namespace sr {

class Engine;

inline constexpr int kChallengeLevel = kLevelCount + 1;
// The rifle every player starts with, whatever they bought.
inline constexpr int kLoanedRifle = 0;
// Seconds from a week's Monday 00:00 UTC to Thursday noon: a date inside
// that week whatever the time zone.
inline constexpr long long kThursdayNoon = 3 * 86400 + 12 * 3600;

class WeeklyChallenge {
public:
    explicit WeeklyChallenge(Engine& engine) : engine_(engine) {}
    static WeeklyChallenge& of(Engine& engine);

    // What a challenge level scores: its kills' points, and when it is won
    // 10 for each whole second left on the countdown.
    static constexpr int kPointsPerSecondLeft = 10;

    // This week by the engine's wall date, "2027-W01".
    std::string thisWeek() const;
    // The week's level begins: no score yet.
    void start(std::string playedWeek);
    // The level's result: its score, logged as "Weekly challenge score N".
    void finish(int kills, bool won, int secondsLeft);

    std::string week;         // the week being played; empty until the challenge is chosen
    std::optional<int> score; // once the level was won or lost

private:
    Engine& engine_;
};

// Whether the chosen level is the challenge's slot.
bool playingChallenge();

} // namespace sr
