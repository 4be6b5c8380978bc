#pragma once
// The result panels' Save clip button, the window's own (the game knows
// nothing of clips): beside the panel's Share button, as tall and inside the panel.
#include <optional>

#include "platform/window/widget_layer.h"

namespace sr {

// Where it sits in the last layout drawn; none when no result panel's Share button was laid out.
std::optional<ScreenRect> saveClipPlace(const WidgetLayer& widgets);
// Draws it there; true when pressed.
bool drawSaveClipButton(const ScreenRect& place);

} // namespace sr
