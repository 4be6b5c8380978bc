#pragma once
// What others use of the present module: the presentation components
// (cameras, meshes, lights, widget rectangles, dressing) that game code sets
// and a window presenter draws.
#include "platform/present/components.h"
#include "platform/present/dressing.h"
