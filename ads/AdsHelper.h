// The ad settings of the build (platform::BuildSettings: build-settings.json
// or TILT_TOWER_<KEY>), empty unless supplied. The SDK key is never logged.
//
//   CommonCode::AdsManager::instance()->init(AdsHelper::AD_SDK_KEY());
#pragma once

#include <string>

class AdsHelper {
public:
    static const std::string& AD_SDK_KEY();          // the ad mediation SDK key
    static const std::string& AD_REWARDVIDEO_ID();   // the rewarded-video ad unit
    static const std::string& AD_INTERSTITIAL_ID();  // the interstitial ad unit
    static const std::string& AD_BANNER_ID();        // a banner unit (not used by the game)
};
