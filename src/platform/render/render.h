#pragma once
// What others use of the render module: the OpenGL 3.3 renderer, the frame's
// draw list it draws from, the view of the camera the game shows, and the
// shapes, textures and posed models that meshes are drawn with.
// Internal: environment.h, gl_program.h and shaders.h, the renderer's own.
#include "platform/render/draw_list.h"
#include "platform/render/figure_animation.h"
#include "platform/render/renderer.h"
#include "platform/render/shapes.h"
#include "platform/render/textures.h"
#include "platform/render/view.h"
