#pragma once
// What others use of the replay module: the file format, the recorder the
// input paths report to, and the hash of the authored data a replay needs.
#include "platform/replay/data_hash.h"
#include "platform/replay/engine_inputs.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"
