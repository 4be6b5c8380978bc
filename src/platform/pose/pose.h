#pragma once
// What others use of the pose module: skeletons, clips resampled to a fixed
// rate, sampling and blending them, the bone matrices a skinned mesh is drawn
// with, and a figure's player that crossfades between clips.
#include "platform/pose/figure_player.h"
#include "platform/pose/skeleton.h"
