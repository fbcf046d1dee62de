// The sandbox's ad network behind platform::AdMediationSdk. A unit loads
// `adLoadDelay` seconds after it is asked to, succeeding with chance
// `adFillRate` (load failed, code 204, otherwise). A shown ad is a
// SandboxOverlay counting down `adDuration` seconds:
//   interstitial: the close button appears when the countdown ends; closing
//                 sends "hidden";
//   rewarded:     "displayed" at once; the close button is there from the
//                 start; the countdown's end sends "received reward";
//                 closing sends "hidden" (before the end: no reward).
// A press on the ad outside the button is a click. Every event is queued and
// reaches the listener at the start of a later frame, never inside a call.
//
//   AdNetworkSandbox ads(settings, replies);
//   platform::Install({..., .adSdk = &ads, ...});
//   ads.overlay()->closeButton->Click();   // tests close the shown ad
#pragma once

#include <map>
#include <random>
#include <string>

#include "engine/Ref.h"
#include "platform/AdMediationSdk.h"

namespace sandbox {

class ReplyQueue;
class SandboxOverlay;
struct SandboxSettings;

class AdNetworkSandbox final : public platform::AdMediationSdk {
public:
    static constexpr int kNoFill = 204;          // load failed: no ad to fill the request
    static constexpr int kNotReady = -23;        // display failed: nothing loaded
    static constexpr int kNotInitialised = -1;   // load failed: the SDK was not initialised

    AdNetworkSandbox(SandboxSettings& settings, ReplyQueue& replies);

    void SetListener(platform::AdMediationListener* listener) override { listener_ = listener; }
    // Any key will do; it is not kept.
    void SetSdkKey(std::string_view) override {}
    void Initialize() override { initialised_ = true; }

    void LoadInterstitial(std::string_view adUnitId) override { Load(adUnitId, Kind::Interstitial); }
    bool IsInterstitialReady(std::string_view adUnitId) override { return IsReady(adUnitId, Kind::Interstitial); }
    void ShowInterstitial(std::string_view adUnitId) override { Show(adUnitId, Kind::Interstitial); }

    void LoadRewardedAd(std::string_view adUnitId) override { Load(adUnitId, Kind::Rewarded); }
    bool IsRewardedAdReady(std::string_view adUnitId) override { return IsReady(adUnitId, Kind::Rewarded); }
    void ShowRewardedAd(std::string_view adUnitId) override { Show(adUnitId, Kind::Rewarded); }

    void CreateBanner(std::string_view adUnitId, platform::BannerPosition position) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;

    // The ad on screen, or null.
    SandboxOverlay* overlay() const { return overlay_.get(); }
    bool bannerVisible(std::string_view adUnitId) const;
    // Units are forgotten (a new runtime starts with nothing loaded or shown).
    void Reset();

private:
    enum class Kind { Interstitial, Rewarded, Banner };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        State state = State::Idle;
        bool bannerVisible = false;
    };

    // Units are kept per kind and id: two kinds may share an id.
    static std::string UnitKey(std::string_view adUnitId, Kind kind);
    Unit* FindUnit(std::string_view adUnitId, Kind kind);
    Unit& UnitFor(std::string_view adUnitId, Kind kind);
    void Load(std::string_view adUnitId, Kind kind);
    bool IsReady(std::string_view adUnitId, Kind kind);
    void Show(std::string_view adUnitId, Kind kind);
    // Queues one listener call for the start of a later frame.
    template <class Fn>
    void Send(Fn fn);

    SandboxSettings& settings_;
    ReplyQueue& replies_;
    platform::AdMediationListener* listener_ = nullptr;
    bool initialised_ = false;
    std::map<std::string, Unit> units_;
    engine::Ref<SandboxOverlay> overlay_;
    std::mt19937_64 fill_;  // the fill draws, seeded from the settings
};

}  // namespace sandbox
