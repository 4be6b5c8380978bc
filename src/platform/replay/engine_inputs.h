#pragma once
// Inputs on the engine itself, noted for a replay as they are made: scene
// loads and keys from outside a frame.
#include <string>

#include "platform/input/input.h"
#include "platform/replay/replay_file.h"

namespace sr {

class Engine;

void loadAsInput(Engine& engine, int buildIndex);
void loadAsInput(Engine& engine, const std::string& scene);
// kind: KeyDown, KeyUp or KeyTap.
void keyAsInput(Engine& engine, InputKind kind, Key key);

} // namespace sr
