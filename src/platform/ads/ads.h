#pragma once
// What others use of the ads module: the two ad SDK stand-ins (display ads and
// video ads) on one simulated ad network, the ad settings read from
// data/ads.json, and the events through which results arrive in later frames.
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/display_ads.h"
#include "platform/ads/video_ads.h"
