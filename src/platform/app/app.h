#pragma once
// What others use of the app module, the operating system's services: opening
// a URL, the share sheet, and the device's identity.
#include "platform/app/device_identity.h"
#include "platform/app/share_sheet.h"
#include "platform/app/url_opener.h"
