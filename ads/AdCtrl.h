// The game-facing ad controller: the rewarded placement (ShowContinueAds),
// the lucky-draw interstitial (ShowLuckyDrawAds) and the paced scene-switch
// interstitial (HandleAdInWinDialog). When the player asks for an ad and none
// is ready, NetErrorPanelWanted is raised (the network-error panel listens)
// and the callback never runs.
// Made by the bootstrap on a persistent object "adctrl"; its first frame
// starts the ad SDK once per process.
//
//   if (AdCtrl* ads = AdCtrl::instance()) ads->ShowContinueAds([this] { GrantCoins(); });
#pragma once

#include <functional>

#include "ads/AdsControllerInGame.h"
#include "engine/Event.h"

class AdCtrl : public AdsControllerInGame {
public:
    static AdCtrl* instance() { return s_instance; }
    static void SetInstance(AdCtrl* value) { s_instance = value; }
    static bool m_isInited;  // the first controller has run its first frame
    // The player asked for an ad and none was ready: the network-error panel shows.
    static engine::ProcessEvent<> NetErrorPanelWanted;

    bool bEditor = false;  // editor mode: no ad, the reward at once
    bool bNoAds = false;
    bool bVip = false;

    AdCtrl();
    void Start() override;
    void OnDestroy() override;

    bool IsStaticAdValid() override { return !bNoAds && !bVip; }
    void ShowStaticAd() override {}
    bool IsDynamicAdValid() override { return true; }
    void ShowDynamicAd(std::function<void()> finish) override;
    bool IsNoAds() const { return bVip || bNoAds; }

    // A rewarded video; finish runs only when the player earned the reward.
    void ShowContinueAds(std::function<void()> finish);
    // An interstitial; finish runs in the frame after it closes.
    void ShowLuckyDrawAds(std::function<void()> finish);
    // Every request hides the banner, whatever bShow says.
    static void ShowBannerAd(bool bShow);

    void OnFinish() {}
    void OnFailed() {}
    static void AddCount() {}

private:
    static void ShowNetErrorPanel();
    static AdCtrl* s_instance;
};
