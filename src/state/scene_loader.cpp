/*
 * Asks for the main menu before its first frame, not on creation.
 */
#include "state/scene_loader.h"

#include "platform/core/engine.h"
#include "state/scene_names.h"

namespace sr {

void SceneLoader::onBeforeFirstFrame() { engine().loadScene(scenes::MainMenu); }

} // namespace sr
