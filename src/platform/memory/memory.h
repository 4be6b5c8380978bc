#pragma once
// What others use of the memory module: the block pools that scene objects,
// components and sequence frames come from.
#include "platform/memory/pool.h"
