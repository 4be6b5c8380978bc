#pragma once
// What others use of the anim module: the animator, the named parameters and
// playback speed that game code sets on a character's animation.
#include "platform/anim/animator.h"
