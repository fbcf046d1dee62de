// The events of the ad mediation SDK. Override the ones you need; the rest do
// nothing. Every event carries the ad unit id it is about; the SDK delivers
// them on the main thread, never from inside the call that caused them.
//
//   struct Ads : platform::AdMediationListener {
//       void OnRewardedHidden(const std::string& adUnitId) override { ... }
//   };
//   sdk.SetListener(&ads);
#pragma once

#include <string>

namespace platform {

class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;

    virtual void OnInterstitialLoaded(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialLoadFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
    virtual void OnInterstitialHidden(const std::string& /*adUnitId*/) {}
    virtual void OnInterstitialDisplayFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
    virtual void OnInterstitialClicked(const std::string& /*adUnitId*/) {}

    virtual void OnRewardedLoaded(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedLoadFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
    virtual void OnRewardedDisplayed(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedClicked(const std::string& /*adUnitId*/) {}
    virtual void OnRewardedHidden(const std::string& /*adUnitId*/) {}
    // The player earned the reward: label and amount as the ad network
    // configured them.
    virtual void OnRewardedReceivedReward(const std::string& /*adUnitId*/, const std::string& /*label*/,
                                          int /*amount*/) {}
    virtual void OnRewardedDisplayFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}

    virtual void OnBannerLoaded(const std::string& /*adUnitId*/) {}
    virtual void OnBannerLoadFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
    virtual void OnBannerClicked(const std::string& /*adUnitId*/) {}
};

}  // namespace platform
