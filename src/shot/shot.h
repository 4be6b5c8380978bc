#pragma once
// What others use of the shot: the shot rules the rifle hands every hit to,
// the zombie's hit colliders and kill steps, the slow-motion bullet and the
// cameras that follow it or fly the intro.
#include "shot/cam_look_at.h"
#include "shot/cam_script.h"
#include "shot/camera_tweener.h"
#include "shot/example_cam.h"
#include "shot/move_forward.h"
#include "shot/moving_bullet_cam.h"
#include "shot/ray_testing.h"
#include "shot/shot_rules.h"
#include "shot/zombie_die.h"
#include "shot/zombie_kill.h"
