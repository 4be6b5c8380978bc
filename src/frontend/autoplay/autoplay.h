#pragma once
// What others use of the marksman: the --autoplay run, the weekly
// challenge's check (--challenge), the console they report to, the
// marksman's aim and the fire-control presser that scenarios and the
// window's controls press through. Internal: the level report.
#include "frontend/autoplay/autoplay_run.h"
#include "frontend/autoplay/challenge_check.h"
#include "frontend/autoplay/console.h"
#include "frontend/autoplay/fire_control_presser.h"
#include "frontend/autoplay/marksman.h"
