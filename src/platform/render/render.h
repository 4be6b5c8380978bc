#pragma once
// What others use of the render module: the OpenGL 3.3 renderer, the frame's
// draw list it draws from, the view of the camera the game shows, and the
// shapes, textures and posed models that meshes are drawn with; the
// dressing and the marks on the ground a frame adds where models are drawn.
// Internal: environment.h, frustum.h, gl_program.h, ground_marks.h,
// shaders.h and sky.h, the renderer's own.
#include "platform/render/draw_list.h"
#include "platform/render/dressing_draw.h"
#include "platform/render/figure_animation.h"
#include "platform/render/renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/textures.h"
#include "platform/render/view.h"
