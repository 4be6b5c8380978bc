#pragma once
// The one place the player's inputs are noted for a replay. The input paths
// (button clicks, the weapon's aim, scope and zoom, held breath) report here
// through ReportedInput; the backend reports each reply as the game saw it.
// Only what comes from outside a frame is the player's: a call the game makes
// inside step(), or one an input sets off (a click that toggles the scope),
// replays by itself and is not noted again.
#include <utility>
#include <vector>

#include "platform/replay/replay_file.h"

namespace sr {

class Engine;
class SceneObject;

class ReplayRecorder {
public:
    explicit ReplayRecorder(Engine& engine) : engine_(engine) {}

    // Off until the program asks: tests and replays keep nothing.
    void enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }

    const std::vector<InputRecord>& inputs() const { return inputs_; }
    const std::vector<ReplyRecord>& replies() const { return replies_; }
    void reply(ReplyRecord reply);

private:
    friend class ReportedInput;
    // Counts an input starting; whether it is the player's, to be kept.
    bool opens();
    // Keeps the player's input; its index.
    long keep(InputRecord record);
    // The index of the noted record, or -1 when it is not the player's.
    long note(InputRecord record) { return opens() ? keep(std::move(record)) : -1; }

    Engine& engine_;
    bool enabled_ = false;
    int depth_ = 0;
    std::vector<InputRecord> inputs_;
    std::vector<ReplyRecord> replies_;
};

// An input for as long as it runs: noted when it starts, its outcome set once known.
class ReportedInput {
public:
    ReportedInput(SceneObject& target, InputKind kind, int value = 0, std::vector<double> numbers = {});
    // An input on the game as a whole, not on one object.
    ReportedInput(Engine& engine, InputKind kind, int value);
    // Any record; its frame is filled in.
    ReportedInput(Engine& engine, InputRecord record);
    ~ReportedInput();
    ReportedInput(const ReportedInput&) = delete;
    ReportedInput& operator=(const ReportedInput&) = delete;
    void outcome(int value);

private:
    ReplayRecorder& recorder_;
    long index_;
};

// The name that finds the object again (findObjectAt): its own, or as few of
// its parents' as tell it apart.
std::string replayTarget(const SceneObject& object);

} // namespace sr
