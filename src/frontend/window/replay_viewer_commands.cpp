#include "frontend/window/replay_viewer_commands.h"

namespace sr {

namespace {

ReplayViewer& viewerOf(const ReplayViewerTarget* target) {
    if (!target->viewer) throw ScenarioFailure{"no replay is being watched (run with --replay FILE)"};
    return *target->viewer;
}

std::optional<std::string> trueOrFalse(const ScenarioLine& l) {
    if (auto r = needWords(l, 1, 1)) return r;
    if (l.words[0] != "true" && l.words[0] != "false") return "expects true or false";
    return std::nullopt;
}

std::optional<std::string> frameNumber(const ScenarioLine& l) {
    if (auto r = endsInNumber(l, 1, "a frame")) return r;
    if (!asInt(l.words[0]) || *asInt(l.words[0]) < 0) return "expects a frame of 0 or more";
    return std::nullopt;
}

} // namespace

void addReplayViewerCommands(ScenarioCommands& c, ReplayViewerTarget& target) {
    ReplayViewerTarget* t = &target;
    c["replay-speed"] = {"replay-speed 1|2|4",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             if (auto r = needWords(l, 1, 1)) return r;
                             if (l.words[0] != "1" && l.words[0] != "2" && l.words[0] != "4") return "expects 1, 2 or 4";
                             return std::nullopt;
                         },
                         [t](ScenarioContext&, const ScenarioLine& l) { viewerOf(t).setSpeed(*asInt(l.words[0])); }};
    c["replay-pause"] = {"replay-pause true|false", trueOrFalse, [t](ScenarioContext&, const ScenarioLine& l) {
                             viewerOf(t).setPaused(l.words[0] == "true");
                         }};
    c["replay-bullet-camera"] = {"replay-bullet-camera true|false", trueOrFalse,
                                 [t](ScenarioContext&, const ScenarioLine& l) {
                                     viewerOf(t).setBulletCamera(l.words[0] == "true");
                                 }};
    c["replay-seek"] = {"replay-seek FRAME", frameNumber,
                        [t](ScenarioContext&, const ScenarioLine& l) { viewerOf(t).seek(*asInt(l.words[0])); }};
    c["expect-replay-frame"] = {"expect-replay-frame FRAME", frameNumber, [t](ScenarioContext&, const ScenarioLine& l) {
                                    const long at = viewerOf(t).frame();
                                    expect(at == *asInt(l.words[0]), "the replay stands at frame " + std::to_string(at));
                                }};
}

} // namespace sr
