/*
 * Collects inputs and backend replies, each stamped with the frame count at which it arrived. A
 * ReportedInput raises depth_ when it is made and lowers it when destroyed, so an input started
 * while another is alive is seen as nested and not kept.
 */
#include "platform/replay/replay_recorder.h"

#include "platform/core/engine.h"
#include "platform/core/object_path.h"

namespace sr {

// Raises the depth even for an input that is not kept, because the destructor lowers it
// regardless.
bool ReplayRecorder::opens() {
    const bool players = enabled_ && depth_ == 0 && !engine_.inFrame();
    ++depth_;
    return players;
}

long ReplayRecorder::keep(InputRecord record) {
    record.frame = engine_.clock().frameCount();
    inputs_.push_back(std::move(record));
    // An index stays valid when the vector grows, where a pointer to the record would not.
    return static_cast<long>(inputs_.size()) - 1;
}

void ReplayRecorder::reply(ReplyRecord reply) {
    if (!enabled_) return;
    reply.frame = engine_.clock().frameCount();
    replies_.push_back(std::move(reply));
}

// The target's name is looked up among every object: only for an input that is kept.
ReportedInput::ReportedInput(SceneObject& target, InputKind kind, int value, std::vector<double> numbers)
    : recorder_(target.engine().service<ReplayRecorder>()),
      index_(recorder_.opens() ? recorder_.keep({0, kind, replayTarget(target), value, std::move(numbers), {}}) : -1) {}

ReportedInput::ReportedInput(Engine& engine, InputKind kind, int value)
    : recorder_(engine.service<ReplayRecorder>()), index_(recorder_.note({0, kind, {}, value, {}, {}})) {}

ReportedInput::ReportedInput(Engine& engine, InputRecord record)
    : recorder_(engine.service<ReplayRecorder>()), index_(recorder_.note(std::move(record))) {}

ReportedInput::~ReportedInput() { --recorder_.depth_; }

void ReportedInput::outcome(int value) {
    // -1 marks an input that was not kept, so its outcome is dropped.
    if (index_ >= 0) recorder_.inputs_[static_cast<std::size_t>(index_)].value = value;
}

std::string replayTarget(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* above = object.parent(); above; above = above->parent()) {
        // Tries the shortest path first. For C under B under A it tests "C", then "B/C", and falls
        // back to "A/B/C" untested.
        if (findObjectAt(object.engine(), path) == &object) return path;
        path = above->name() + "/" + path;
    }
    return path;
}

} // namespace sr
