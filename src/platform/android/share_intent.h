#pragma once
// Android's share sheet through the bridge: an ACTION_SEND intent of a media
// type carrying one extra (EXTRA_TEXT for text, EXTRA_STREAM for a file), in
// a chooser of the given title started on the current activity.
#include <string>

#include "platform/android/bridge.h"

namespace sr::android {

void shareThroughChooser(Bridge& bridge, const std::string& type, const std::string& extra, const std::string& value,
                         const std::string& title);

} // namespace sr::android
