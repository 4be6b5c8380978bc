#pragma once
// The calendar date outside the game, for what goes by the week. Everything
// the rules time goes by the frame clock; only the choice of a week's content
// looks here, and tests and replays fix it so a run repeats.
#include <cstdint>
#include <optional>

namespace sr {

class Engine;

class WallDate {
public:
    explicit WallDate(Engine&) {}
    // Unix seconds, UTC: the system's, unless fixed.
    std::int64_t unixSeconds() const;
    void fix(std::int64_t unixSeconds) { fixed_ = unixSeconds; }

private:
    std::optional<std::int64_t> fixed_;
};

} // namespace sr
