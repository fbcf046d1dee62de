// The game's only contact with the ad mediation SDK (platform::Ads()): it
// keeps one interstitial and one rewarded unit loaded (reloading after every
// show, retrying a failed load 6 s later), shows ads on request, turns the
// SDK's events into the completion or failure delegate, run later from its
// per-frame update, and reports every request, load result, show and click
// as a protocol-105 statistics event.
//
//   auto* ads = CommonCode::AdsManager::instance();   // made on first use, survives scene loads
//   ads->init(AdsHelper::AD_SDK_KEY());
//   ads->addRewardedVideoId(AdsHelper::AD_REWARDVIDEO_ID());
//   if (ads->isRewardedVideoValid(id)) ads->rewardedVideo(id, [] { grant(); }, [] { /* closed early */ });
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/AdMediationListener.h"

namespace CommonCode {

class AdsManager : public engine::Component, public platform::AdMediationListener {
public:
    static constexpr double kRetryDelay = 6;             // seconds from a noticed load failure to its retry
    static constexpr double kAfterRewardDelay = 0.25;    // seconds from a rewarded close to its delegate
    static constexpr const char* kBannerType = "1";
    static constexpr const char* kInterstitialType = "2";
    static constexpr const char* kRewardedType = "4";

    // The single component, on a persistent object named "AdsManager".
    static AdsManager* instance();

    std::function<void()> onAdsFinishDelegate;
    std::function<void()> onAdsFailDelegate;
    std::vector<std::string> FailLoadBannerIDs;  // never filled
    std::vector<std::string> FailLoadIADIDs;     // interstitial units whose last load failed
    std::vector<std::string> FailLoadRADIDs;     // rewarded units whose last load failed
    int IDForProtocol105 = 0;                    // function id of every statistics event here
    std::string bannerID;
    bool bannerVisiable = false;
    int BannerLoadedCount = 0;
    bool NeedRunAfterRewardAdClosed = false;
    bool needRewardWhenVideoClose = false;
    bool needRunOnAdsFinish = false;
    bool needRunOnAdsFail = false;

    AdsManager();

    void init(const std::string& appid);
    void addRewardedVideoId(const std::string& adid);
    void addInterstitialId(const std::string& adid);
    void LoadInterstitial(const std::string& adid);
    void LoadRewardedAd(const std::string& adid);
    bool isInterstitialValid(const std::string& adid);
    bool isRewardedVideoValid(const std::string& adid);
    void interstitialAds(const std::string& adid, std::function<void()> onAdsFinishDelegate);
    void rewardedVideo(const std::string& adid, std::function<void()> onAdsFinishDelegate,
                       std::function<void()> onAdsFailDelegate);
    void initBanner(const std::string& adid);
    void setBannerVisiable(bool visiable);
    engine::Sequence setBannerVisiableDelay(float time, bool visiable);
    bool isBannerValid() const { return BannerLoadedCount > 0; }
    bool IsBannerVisiable() const { return bannerVisiable; }
    bool isScreenSupportBanner() const { return true; }
    void onAdsFinish() { needRunOnAdsFinish = true; }
    void onAdsFail() { needRunOnAdsFail = true; }
    static int64_t getTimestamp();

    void Update() override;
    void OnDestroy() override;

    // SDK events.
    void OnInterstitialLoaded(const std::string& adUnitId) override;
    void OnInterstitialLoadFailed(const std::string& adUnitId, int errorCode) override;
    void OnInterstitialHidden(const std::string& adUnitId) override;
    void OnInterstitialDisplayFailed(const std::string& adUnitId, int errorCode) override;
    void OnInterstitialClicked(const std::string& adUnitId) override;
    void OnRewardedLoaded(const std::string& adUnitId) override;
    void OnRewardedLoadFailed(const std::string& adUnitId, int errorCode) override;
    void OnRewardedDisplayed(const std::string& adUnitId) override;
    void OnRewardedClicked(const std::string& adUnitId) override;
    void OnRewardedHidden(const std::string& adUnitId) override;
    void OnRewardedReceivedReward(const std::string& adUnitId, const std::string& label, int amount) override;
    void OnRewardedDisplayFailed(const std::string& adUnitId, int errorCode) override;
    void OnBannerLoaded(const std::string& adUnitId) override;
    void OnBannerLoadFailed(const std::string& adUnitId, int errorCode) override;
    void OnBannerClicked(const std::string& adUnitId) override;

private:
    void Upload105(const char* operationCode, const std::string& adid, const char* adType, const char* result);
    engine::Sequence AfterRewardAdClosed();
    engine::Sequence RetryInterstitial(std::string adid);
    engine::Sequence RetryRewarded(std::string adid);
};

}  // namespace CommonCode
