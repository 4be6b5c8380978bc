#pragma once
// What others use of the replay module: the file format, the recorder the
// input paths report to, the hash of the authored data a replay needs, and
// the files the game can hand the player to send.
#include "platform/replay/data_hash.h"
#include "platform/replay/engine_inputs.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/shared_files.h"
