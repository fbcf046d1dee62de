/*
 * Decides what becomes of each ad the game asks for: the reward at once in editor mode, a request
 * to AdsManager, or the network-error event. The first controller to reach Start becomes the
 * shared instance and starts the SDK, and a static flag makes later ones return early. The two
 * requests a player makes test readiness first, so finish is handed on only when an ad can be
 * shown.
 */
#include "ads/AdCtrl.h"

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"

AdCtrl* AdCtrl::s_instance = nullptr;
engine::ProcessEvent<> AdCtrl::NetErrorPanelWanted;
bool AdCtrl::m_isInited = false;

namespace {
// Both statics go back together: with the flag left true, the next controller's Start would return
// early and instance() would stay null.
engine::ProcessReset resetAdCtrl([] {
    AdCtrl::SetInstance(nullptr);
    AdCtrl::m_isInited = false;
});
}  // namespace

// The pacing window opens at construction, so the first scene-switch interstitial has to wait out
// cdTime from here.
AdCtrl::AdCtrl() { OnGameBegin(); }

void AdCtrl::Start() {
    if (m_isInited) return;
    s_instance = this;
    m_isInited = true;
    engine::Debug::Log("ad start");
    engine::DontDestroyOnLoad(&gameObject());
    CommonCode::AdsManager* ads = CommonCode::AdsManager::instance();
    // init goes first because adding an id requests a load at once, and init sets the key and the
    // listener that hears the result.
    ads->init(AdsHelper::AD_SDK_KEY());
    ads->addRewardedVideoId(AdsHelper::AD_REWARDVIDEO_ID());
    ads->addInterstitialId(AdsHelper::AD_INTERSTITIAL_ID());
}

void AdCtrl::OnDestroy() {
    // A controller that returned early from Start never became the instance, so its destruction
    // must leave the pointer alone.
    if (s_instance == this) s_instance = nullptr;
}

void AdCtrl::ShowNetErrorPanel() {
    engine::Debug::Log("AdCtrl: no ad ready, network-error panel");
    if (NetErrorPanelWanted.listenerCount() == 0)
        engine::Debug::LogWarning("AdCtrl: no network-error panel in this scene; not shown");
    NetErrorPanelWanted.Invoke();
}

void AdCtrl::ShowDynamicAd(std::function<void()> finish) {
    if (bEditor) return;
    CommonCode::AdsManager::instance()->interstitialAds(AdsHelper::AD_INTERSTITIAL_ID(), std::move(finish));
}

void AdCtrl::ShowContinueAds(std::function<void()> finish) {
    if (bEditor) {
        if (finish) finish();
        return;
    }
    CommonCode::AdsManager* ads = CommonCode::AdsManager::instance();
    if (!ads->isRewardedVideoValid(AdsHelper::AD_REWARDVIDEO_ID())) {
        ShowNetErrorPanel();
        return;
    }
    // The failure callback runs later, from AdsManager's update, when this controller may be gone;
    // hence the Ref and its test instead of a bare this.
    ads->rewardedVideo(AdsHelper::AD_REWARDVIDEO_ID(), std::move(finish),
                       [self = engine::Ref<AdCtrl>(this)] {
                           if (self) self->OnFailed();
                       });
}

void AdCtrl::ShowLuckyDrawAds(std::function<void()> finish) {
    if (bEditor) {
        if (finish) finish();
        return;
    }
    // Tested here because interstitialAds returns silently when nothing is loaded, and the player
    // would see no reaction to the tap.
    if (CommonCode::AdsManager::instance()->isInterstitialValid(AdsHelper::AD_INTERSTITIAL_ID())) {
        ShowDynamicAd(std::move(finish));
        return;
    }
    ShowNetErrorPanel();
}

void AdCtrl::ShowBannerAd(bool /*bShow*/) { CommonCode::AdsManager::instance()->setBannerVisiable(false); }
