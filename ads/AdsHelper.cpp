/*
 * Looks each ad setting up by its key in the build settings on every call, keeping no copy of its
 * own.
 */
#include "ads/AdsHelper.h"

#include "platform/Platform.h"

const std::string& AdsHelper::AD_SDK_KEY() { return platform::Build().Get("AD_SDK_KEY"); }
const std::string& AdsHelper::AD_REWARDVIDEO_ID() { return platform::Build().Get("AD_REWARDVIDEO_ID"); }
const std::string& AdsHelper::AD_INTERSTITIAL_ID() { return platform::Build().Get("AD_INTERSTITIAL_ID"); }
const std::string& AdsHelper::AD_BANNER_ID() { return platform::Build().Get("AD_BANNER_ID"); }
