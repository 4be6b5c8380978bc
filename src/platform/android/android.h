#pragma once
// What others use of the android module: the bridge to the Android side.
#include "platform/android/bridge.h"
