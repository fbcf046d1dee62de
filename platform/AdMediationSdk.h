// The ad mediation SDK: interstitial and rewarded-video units loaded, shown
// and tested for readiness by ad unit id, banners created at a screen
// position and shown or hidden. Results come back as events to the one
// listener set (AdMediationListener), on the main thread.
//
//   platform::AdMediationSdk& sdk = platform::Ads();
//   sdk.SetListener(this);
//   sdk.SetSdkKey(platform::Build().Get("AD_SDK_KEY"));
//   sdk.Initialize();
//   sdk.LoadRewardedAd(unitId);             // later: OnRewardedLoaded(unitId)
//   if (sdk.IsRewardedAdReady(unitId)) sdk.ShowRewardedAd(unitId);
//
// On the desktop the sandbox plays the ad network; NullAdMediationSdk never
// loads anything.
#pragma once

#include <string_view>

#include "platform/AdMediationListener.h"

namespace platform {

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    // The listener receives every event from now on; null detaches it. It
    // must outlive its registration.
    virtual void SetListener(AdMediationListener* listener) = 0;
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    virtual void Initialize() = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
};

}  // namespace platform
