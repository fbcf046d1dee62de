// The pacing rule of the scene-switch interstitial: at most one attempt per
// 60 s, counted from the controller's creation and from every attempt, and
// only for money users. Derived controllers say which ads exist and how to
// show them.
//
//   if (AdsControllerInGame::HandleAdInWinDialog(nullptr)) ...   // an interstitial was requested
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"

class AdsControllerInGame : public engine::Component {
public:
    static int64_t cdTime;           // seconds, 60: least time between two scene-switch interstitials
    static int64_t lastAdsShowTime;  // Unix seconds of the last attempt; -1 until set

    virtual bool IsStaticAdValid() = 0;
    virtual void ShowStaticAd() = 0;
    virtual bool IsDynamicAdValid() = 0;
    virtual void ShowDynamicAd(std::function<void()> finish) = 0;

    // Starts the pacing window now.
    void OnGameBegin();
    // Unix milliseconds of the device clock.
    static int64_t GetTimestamp();
    // The paced interstitial on the live controller; true when one was
    // requested. False (and nothing shown) without a controller.
    static bool HandleAdInWinDialog(std::function<void()> finish);

protected:
    bool HandleAdInWinDialogHere(std::function<void()> finish);
};
