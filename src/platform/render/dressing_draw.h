#pragma once
// What a frame draws beyond the scene's meshes, where models are drawn: the
// shown dressing, one batch per model and detail, culled to the view; and
// the soft marks on the ground: shadows under the meshes and dressing that
// cast them, pools under the lights that lay them.
#include "platform/core/engine.h"
#include "platform/model/model_library.h"
#include "platform/render/draw_list.h"
#include "platform/render/view.h"

namespace sr {

void addDressingAndMarks(const Engine& engine, const View& view, ModelLibrary& models, DrawList& list);

} // namespace sr
