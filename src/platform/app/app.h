#pragma once
// What others use of the app module, the operating system's services: opening
// a URL, the share sheet, the device's settings screen, and its identity.
#include "platform/app/device_identity.h"
#include "platform/app/settings_screen.h"
#include "platform/app/share_sheet.h"
#include "platform/app/url_opener.h"
