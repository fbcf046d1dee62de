/*
 * Loads and shows ads through the mediation SDK and brings its events back into the game's frame.
 * The SDK handlers run no delegate themselves: they raise flags or queue failed ids, and Update
 * picks these up, runs the stored delegates and starts the timed sequences. A closed interstitial
 * leads straight to the finish delegate, while a closed rewarded video first waits in
 * AfterRewardAdClosed, which chooses between finish and fail. Both kinds of ad share one finish
 * delegate, so a new request replaces the one stored before.
 */
#include "ads/AdsManager.h"

#include <chrono>

#include "common/CompanySDKInterfaces.h"
#include "common/GlobalConfig.h"
#include "common/PropCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "platform/Platform.h"

namespace CommonCode {

namespace {

// Load results in the statistics' adid field.
constexpr const char* kLoaded = "1";
constexpr const char* kLoadFailed = "-1";

}  // namespace

AdsManager* AdsManager::instance() { return engine::PersistentInstance<AdsManager>("AdsManager"); }

AdsManager::AdsManager() : IDForProtocol105(GlobalConfig::ID_105) {}

void AdsManager::OnDestroy() {
    // The SDK was given this component as its listener, so it has to let go before the component
    // is destroyed. The test skips this when the platform has no ad SDK set at that point.
    if (platform::Current().adSdk) platform::Ads().SetListener(nullptr);
}

int64_t AdsManager::getTimestamp() { return platform::Device().UnixMs(); }

void AdsManager::Upload105(const char* operationCode, const std::string& adid, const char* adType,
                           const char* result) {
    CompanySDKInterfaces::Statistics::Upload105Statistics(IDForProtocol105, operationCode, adid, adType, "", "50",
                                                          result);
}

void AdsManager::init(const std::string& appid) {
    platform::AdMediationSdk& sdk = platform::Ads();
    // The key goes in before Initialize, and the listener is in place before init returns, so the
    // loads requested by the two add methods afterwards have somewhere to report.
    sdk.SetSdkKey(appid);
    sdk.Initialize();
    // One listener takes the interstitial, rewarded and banner events.
    sdk.SetListener(this);
}

// Keeps no list of units. The id comes back with the SDK's events, and their handlers pass it on
// to the next load.
void AdsManager::addRewardedVideoId(const std::string& adid) {
    engine::Debug::Log("AdsManager addRewardedVideoId " + adid);
    LoadRewardedAd(adid);
}

void AdsManager::addInterstitialId(const std::string& adid) {
    engine::Debug::Log("AdsManager addInterstitialId " + adid);
    LoadInterstitial(adid);
}

void AdsManager::LoadInterstitial(const std::string& adid) {
    // Reported before the load is issued, so this event precedes the one for the load's result
    // even if the SDK answers at once. First loads, reloads and retries all pass through here, and
    // each counts as a request.
    Upload105("ad_requst", adid, kInterstitialType, "");
    platform::Ads().LoadInterstitial(adid);
}

void AdsManager::LoadRewardedAd(const std::string& adid) {
    Upload105("ad_requst", adid, kRewardedType, "");
    platform::Ads().LoadRewardedAd(adid);
}

bool AdsManager::isInterstitialValid(const std::string& adid) { return platform::Ads().IsInterstitialReady(adid); }

bool AdsManager::isRewardedVideoValid(const std::string& adid) { return platform::Ads().IsRewardedAdReady(adid); }

void AdsManager::interstitialAds(const std::string& adid, std::function<void()> finish) {
    // With nothing loaded, finish is dropped without running and the delegate stored earlier is
    // left as it was.
    if (!isInterstitialValid(adid)) return;
    engine::Debug::Log("AdsManager interstitial.OnAdOpening");
    onAdsFinishDelegate = std::move(finish);
    platform::Ads().ShowInterstitial(adid);
}

void AdsManager::rewardedVideo(const std::string& adid, std::function<void()> finish, std::function<void()> fail) {
    // Forgets the reward of an earlier video; otherwise one closed early would pay out on the
    // strength of the last.
    needRewardWhenVideoClose = false;
    onAdsFinishDelegate = std::move(finish);
    onAdsFailDelegate = std::move(fail);
    if (!isRewardedVideoValid(adid)) return;
    platform::Ads().ShowRewardedAd(adid);
    // Counted when the show is requested, whether or not the player goes on to earn the reward.
    PropCtrl::AddPlayAdCounts();
}

void AdsManager::initBanner(const std::string& adid) {
    engine::Debug::Log("AdsManager initBanner " + adid);
    bannerID = adid;
    platform::Ads().CreateBanner(adid, platform::BannerPosition::BottomCenter);
}

void AdsManager::setBannerVisiable(bool visiable) {
    // Before the first banner has loaded the call does nothing at all, so bannerVisiable keeps its
    // last applied value rather than the one asked for.
    if (BannerLoadedCount <= 0) return;
    bannerVisiable = visiable;
    if (visiable)
        platform::Ads().ShowBanner(bannerID);
    else
        platform::Ads().HideBanner(bannerID);
}

engine::Sequence AdsManager::setBannerVisiableDelay(float /*time*/, bool visiable) {
    co_await engine::Wait(0.2);
    setBannerVisiable(visiable);
}

// ---- per frame -------------------------------------------------------------------------

void AdsManager::Update() {
    if (needRunOnAdsFinish) {
        // Lowered before the delegate runs, so a finish raised from inside the callback is kept
        // for a later frame instead of being wiped.
        needRunOnAdsFinish = false;
        if (onAdsFinishDelegate) {
            // Moved out before the call because the callback may request another ad. That request
            // stores a new delegate in the member, and clearing the member afterwards would erase
            // it.
            std::function<void()> finish = std::move(onAdsFinishDelegate);
            // A moved-from std::function is in an unspecified state, so only this assignment makes
            // the member surely empty and keeps the delegate from running twice.
            onAdsFinishDelegate = nullptr;
            finish();
        }
    }
    if (needRunOnAdsFail) {
        needRunOnAdsFail = false;
        if (onAdsFailDelegate) {
            std::function<void()> fail = std::move(onAdsFailDelegate);
            onAdsFailDelegate = nullptr;
            fail();
        }
    }
    if (NeedRunAfterRewardAdClosed) {
        NeedRunAfterRewardAdClosed = false;
        StartSequence(AfterRewardAdClosed());
    }
    if (!FailLoadIADIDs.empty()) {
        for (const std::string& id : FailLoadIADIDs) StartSequence(RetryInterstitial(id));
        FailLoadIADIDs.clear();
    }
    if (!FailLoadRADIDs.empty()) {
        for (const std::string& id : FailLoadRADIDs) StartSequence(RetryRewarded(id));
        FailLoadRADIDs.clear();
    }
}

engine::Sequence AdsManager::AfterRewardAdClosed() {
    co_await engine::Wait(kAfterRewardDelay);
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.AfterRewardAdClosed");
    // Read after the wait, not at the close, so a reward event that arrives up to a quarter of a
    // second after the hidden event still counts.
    if (needRewardWhenVideoClose)
        needRunOnAdsFinish = true;
    else
        needRunOnAdsFail = true;
}

// Taken by value because the coroutine outlives its caller's string: Update clears the queue right
// after starting the retries, and a reference would dangle through the six-second wait.
engine::Sequence AdsManager::RetryInterstitial(std::string adid) {
    co_await engine::Wait(kRetryDelay);
    LoadInterstitial(adid);
}

engine::Sequence AdsManager::RetryRewarded(std::string adid) {
    co_await engine::Wait(kRetryDelay);
    // If this load fails as well, OnRewardedLoadFailed queues the id again, so the retries go on
    // until one succeeds.
    LoadRewardedAd(adid);
}

// ---- SDK events ----------------------------------------------------------------------------

void AdsManager::OnInterstitialLoaded(const std::string& adid) {
    engine::Debug::Log("AdsManager interstitial.OnAdLoaded");
    Upload105("ad_requst_re", adid, kInterstitialType, kLoaded);
}

void AdsManager::OnInterstitialLoadFailed(const std::string& adid, int /*errorCode*/) {
    engine::Debug::Log("AdsManager interstitial.OnAdFailedToLoad");
    FailLoadIADIDs.push_back(adid);
    Upload105("ad_requst_re", adid, kInterstitialType, kLoadFailed);
}

void AdsManager::OnInterstitialHidden(const std::string& adid) {
    engine::Debug::Log("AdsManager interstitial.OnAdClosed");
    // Requested at the close, so the next interstitial is already on its way before anyone asks
    // for it.
    LoadInterstitial(adid);
    needRunOnAdsFinish = true;
    // An interstitial sends f000 only when it closes, whereas a rewarded video sends it on
    // opening.
    Upload105("f000", adid, kInterstitialType, "");
}

void AdsManager::OnInterstitialDisplayFailed(const std::string& adid, int /*errorCode*/) {
    engine::Debug::Log("AdsManager interstitial.OnAdFailedToDisplay");
    LoadInterstitial(adid);
    // An interstitial that could not be displayed still counts as finished, so whatever waits on
    // the delegate can go on.
    needRunOnAdsFinish = true;
}

void AdsManager::OnInterstitialClicked(const std::string& adid) {
    engine::Debug::Log("AdsManager interstitial.OnAdLeavingApplication");
    Upload105("a000", adid, kInterstitialType, "");
}

void AdsManager::OnRewardedLoaded(const std::string& adid) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdLoaded");
    Upload105("ad_requst_re", adid, kRewardedType, kLoaded);
}

void AdsManager::OnRewardedLoadFailed(const std::string& adid, int errorCode) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdFailedToLoad " + std::to_string(errorCode));
    FailLoadRADIDs.push_back(adid);
    Upload105("ad_requst_re", adid, kRewardedType, kLoadFailed);
}

void AdsManager::OnRewardedDisplayed(const std::string& adid) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdOpening");
    Upload105("f000", adid, kRewardedType, "");
}

void AdsManager::OnRewardedClicked(const std::string& adid) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdLeavingApplication");
    Upload105("a000", adid, kRewardedType, "");
}

void AdsManager::OnRewardedReceivedReward(const std::string& /*adid*/, const std::string& /*label*/, int /*amount*/) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdRewarded");
    // Only notes the reward; the finish delegate runs after the close. Label and amount are
    // ignored, so the delegate alone decides what is granted.
    needRewardWhenVideoClose = true;
}

void AdsManager::OnRewardedHidden(const std::string& adid) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.OnAdClosed");
    LoadRewardedAd(adid);
    NeedRunAfterRewardAdClosed = true;
}

void AdsManager::OnRewardedDisplayFailed(const std::string& adid, int errorCode) {
    engine::Debug::Log("AdsManager RewardBasedVideoAd.Instance.FailedToDisplay " + std::to_string(errorCode));
    LoadRewardedAd(adid);
    // Takes the same path as a close. With no reward event since the request, the flag is still
    // false and the sequence ends in the fail delegate.
    NeedRunAfterRewardAdClosed = true;
}

void AdsManager::OnBannerLoaded(const std::string& adid) {
    engine::Debug::Log("AdsManager bannerView.OnAdLoaded");
    // Nothing in this class lowers the count, so after the first loaded banner isBannerValid()
    // stays true.
    BannerLoadedCount += 1;
    Upload105("ad_requst_re", adid, kBannerType, kLoaded);
}

void AdsManager::OnBannerLoadFailed(const std::string& adid, int /*errorCode*/) {
    engine::Debug::Log("AdsManager bannerView.OnAdFailedToLoad");
    Upload105("ad_requst_re", adid, kBannerType, kLoadFailed);
}

void AdsManager::OnBannerClicked(const std::string& adid) {
    engine::Debug::Log("AdsManager bannerView.OnAdLeavingApplication");
    Upload105("a000", adid, kBannerType, "");
}

}  // namespace CommonCode
