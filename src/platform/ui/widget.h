#pragma once
// Widgets are plain scene components with a layout rectangle: a window
// presenter draws them, headless runs keep their state. Game code sets them.
#include "platform/present/components.h"

namespace sr {

using Widget = WidgetRect;

} // namespace sr
