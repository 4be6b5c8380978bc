#pragma once
// What others use of the android module: the bridge to the Android side,
// and the share sheet reached through it.
#include "platform/android/bridge.h"
#include "platform/android/share_intent.h"
