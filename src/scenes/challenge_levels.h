#pragma once
// Which candidate is each week's challenge level. The marksman's check needs
// an engine of its own, so the program installs how a week's candidate is
// found (a run of its own, beside this one); the check itself offers each
// candidate outright as it tries them.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "scenes/level_content_data.h"

namespace sr {

class ChallengeLevels {
public:
    using Finder = std::function<std::optional<int>(const std::string& week)>;

    explicit ChallengeLevels(Engine& engine) : engine_(engine) {}
    static ChallengeLevels& of(Engine& engine);

    void setFinder(Finder finder) { finder_ = std::move(finder); }
    void offer(const std::string& week, int candidate) { known_[week] = candidate; }
    // The week's level; none, with an error logged, when no candidate is known.
    std::optional<LevelData> levelFor(const std::string& week);

private:
    Engine& engine_;
    Finder finder_;
    std::map<std::string, int> known_;
};

// The levels the play scene holds now: the ten, then the week's challenge
// when it is the level chosen.
std::vector<LevelData> playedLevels(Engine& engine);

} // namespace sr
