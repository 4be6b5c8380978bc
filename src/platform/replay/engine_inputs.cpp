/*
 * Makes scene loads and key changes through a ReportedInput that lives to the end of each
 * function. Whatever the load or key sets off meanwhile therefore counts as nested and gets no
 * record of its own.
 */
#include "platform/replay/engine_inputs.h"

#include "platform/core/engine.h"
#include "platform/replay/replay_recorder.h"

namespace sr {

void loadAsInput(Engine& engine, int buildIndex) {
    ReportedInput input(engine, {0, InputKind::Load, {}, buildIndex, {}, {}});
    engine.loadScene(buildIndex);
}

void loadAsInput(Engine& engine, const std::string& scene) {
    // The name travels in text; -1 fills the build index, which a load by name does not use.
    ReportedInput input(engine, {0, InputKind::Load, {}, -1, {}, scene});
    engine.loadScene(scene);
}

void keyAsInput(Engine& engine, InputKind kind, Key key) {
    ReportedInput input(engine, kind, static_cast<int>(key));
    auto& keys = engine.input();
    if (kind == InputKind::KeyDown) keys.pressKey(key);
    else if (kind == InputKind::KeyUp) keys.releaseKey(key);
    else keys.tapKey(key);
}

} // namespace sr
