#pragma once
// What others use of the ui module: the widgets (buttons, images, text,
// sliders, scroll views, text entry), eases, scale tweens, and the switch
// that lets a control show or hide an object.
#include "platform/ui/button_widget.h"
#include "platform/ui/ease.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/input_field_widget.h"
#include "platform/ui/object_switch.h"
#include "platform/ui/scroll_view_widget.h"
#include "platform/ui/slider_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/ui/tween.h"
#include "platform/ui/widget.h"
