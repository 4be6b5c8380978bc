#pragma once
// What others use of the prefs module: the preference store.
// Internal: preference_file.h (the file's JSON form).
#include "platform/prefs/preference_store.h"
