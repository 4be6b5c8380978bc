#pragma once
// What others use of the files module: the rules every file the game writes
// follows, and the lock that keeps a second copy of the game off them.
#include "platform/files/folder_lock.h"
#include "platform/files/safe_file.h"
