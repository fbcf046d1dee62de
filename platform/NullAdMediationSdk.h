// An ad SDK with no network: nothing ever loads, nothing is ever ready and no
// event is ever sent.
//
//   platform::NullAdMediationSdk ads;
#pragma once

#include "platform/AdMediationSdk.h"

namespace platform {

class NullAdMediationSdk final : public AdMediationSdk {
public:
    void SetListener(AdMediationListener*) override {}
    void SetSdkKey(std::string_view) override {}
    void Initialize() override {}
    void LoadInterstitial(std::string_view) override {}
    bool IsInterstitialReady(std::string_view) override { return false; }
    void ShowInterstitial(std::string_view) override {}
    void LoadRewardedAd(std::string_view) override {}
    bool IsRewardedAdReady(std::string_view) override { return false; }
    void ShowRewardedAd(std::string_view) override {}
    void CreateBanner(std::string_view, BannerPosition) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner(std::string_view) override {}
};

}  // namespace platform
