#pragma once
// What others use of the time module: the game clock, timed sequences and
// delayed calls, both cancelled by their owner's teardown.
#include "platform/time/clock.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/sequence.h"
