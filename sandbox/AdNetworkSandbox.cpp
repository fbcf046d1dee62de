/*
 * Simulates ad loading and showing with one small state machine per unit: Idle, Loading, Ready,
 * Showing, and Idle again on close. Load draws the outcome at once and applies it in a delayed
 * reply; Show takes a Ready unit and opens one overlay, whose callbacks produce the later events.
 * Listener calls run from ReplyQueue, so a caller gets no event inside its own call. Initialize
 * has to come before a load, which otherwise fails.
 */
#include "sandbox/AdNetworkSandbox.h"

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "sandbox/ReplyQueue.h"
#include "sandbox/SandboxOverlay.h"
#include "sandbox/SandboxSettings.h"

namespace sandbox {

AdNetworkSandbox::AdNetworkSandbox(SandboxSettings& settings, ReplyQueue& replies)
    : settings_(settings), replies_(replies), fill_(settings.adSeed) {}

// The reply outlives the caller's arguments, so fn must own its data: callers capture the id as a
// string, not a view. The listener is looked up when the reply runs, and without one the event is
// dropped.
template <class Fn>
void AdNetworkSandbox::Send(Fn fn) {
    replies_.Post(0, [this, fn] {
        if (listener_) fn(*listener_);
    });
}

// The initialised flag and the random generator are kept, so later fill draws continue the same
// sequence.
void AdNetworkSandbox::Reset() {
    units_.clear();
    overlay_.reset();
    listener_ = nullptr;
}

// The number of the kind comes first: a rewarded unit "abc" gets the key "1:abc", a banner with
// the same id "2:abc".
std::string AdNetworkSandbox::UnitKey(std::string_view adUnitId, Kind kind) {
    return std::to_string(static_cast<int>(kind)) + ":" + std::string(adUnitId);
}

AdNetworkSandbox::Unit* AdNetworkSandbox::FindUnit(std::string_view adUnitId, Kind kind) {
    auto it = units_.find(UnitKey(adUnitId, kind));
    return it == units_.end() ? nullptr : &it->second;
}

AdNetworkSandbox::Unit& AdNetworkSandbox::UnitFor(std::string_view adUnitId, Kind kind) {
    return units_[UnitKey(adUnitId, kind)];
}

void AdNetworkSandbox::Load(std::string_view adUnitId, Kind kind) {
    Unit& unit = UnitFor(adUnitId, kind);
    // Just an Idle unit goes on. A repeated request makes no new draw and sends no event of its
    // own.
    if (unit.state == State::Loading || unit.state == State::Ready || unit.state == State::Showing) return;
    std::string id(adUnitId);
    if (!initialised_) {
        Send([id, kind](platform::AdMediationListener& l) {
            switch (kind) {
                case Kind::Interstitial: l.OnInterstitialLoadFailed(id, kNotInitialised); break;
                case Kind::Rewarded: l.OnRewardedLoadFailed(id, kNotInitialised); break;
                case Kind::Banner: l.OnBannerLoadFailed(id, kNotInitialised); break;
            }
        });
        return;
    }
    unit.state = State::Loading;
    // The draw lies in [0, 1), so a rate of 0 fills nothing and a rate of 1 fills everything.
    // Drawing here ties the random sequence to the order of requests, not of replies.
    const bool filled = std::uniform_real_distribution<double>(0, 1)(fill_) < settings_.adFillRate;
    replies_.Post(settings_.adLoadDelay, [this, id, kind, filled] {
        Unit* loading = FindUnit(id, kind);
        // Reset may have removed the unit while the reply waited.
        if (!loading || loading->state != State::Loading) return;
        // The state changes before the listener hears of it, so a handler can show the ad, or load
        // again after a failure.
        loading->state = filled ? State::Ready : State::Idle;
        if (!listener_) return;
        switch (kind) {
            case Kind::Interstitial:
                filled ? listener_->OnInterstitialLoaded(id) : listener_->OnInterstitialLoadFailed(id, kNoFill);
                break;
            case Kind::Rewarded:
                filled ? listener_->OnRewardedLoaded(id) : listener_->OnRewardedLoadFailed(id, kNoFill);
                break;
            case Kind::Banner:
                filled ? listener_->OnBannerLoaded(id) : listener_->OnBannerLoadFailed(id, kNoFill);
                break;
        }
    });
}

bool AdNetworkSandbox::IsReady(std::string_view adUnitId, Kind kind) {
    Unit* unit = FindUnit(adUnitId, kind);
    return unit && unit->state == State::Ready;
}

void AdNetworkSandbox::Show(std::string_view adUnitId, Kind kind) {
    std::string id(adUnitId);
    // One overlay at a time serves all units. A Ready unit refused because another ad is open
    // stays Ready and can be shown later.
    if (!IsReady(adUnitId, kind) || overlay_ || !engine::Runtime::HasCurrent()) {
        Send([id, kind](platform::AdMediationListener& l) {
            if (kind == Kind::Rewarded)
                l.OnRewardedDisplayFailed(id, kNotReady);
            else
                l.OnInterstitialDisplayFailed(id, kNotReady);
        });
        return;
    }
    UnitFor(adUnitId, kind).state = State::Showing;
    const bool rewarded = kind == Kind::Rewarded;
    SandboxOverlay* ad = SandboxOverlay::Show({.name = "SandboxAd",
                                               .title = rewarded ? "Sandbox rewarded video" : "Sandbox interstitial",
                                               .body = rewarded ? "Watch to the end for the reward" : "An ad",
                                               .countdown = settings_.adDuration,
                                               .closableBeforeEnd = rewarded});
    overlay_ = ad;
    if (rewarded) Send([id](platform::AdMediationListener& l) { l.OnRewardedDisplayed(id); });
    ad->onCountdownEnd = [this, id, rewarded] {
        if (rewarded) Send([id](platform::AdMediationListener& l) { l.OnRewardedReceivedReward(id, "reward", 1); });
    };
    ad->onBodyClick = [this, id, rewarded] {
        Send([id, rewarded](platform::AdMediationListener& l) {
            rewarded ? l.OnRewardedClicked(id) : l.OnInterstitialClicked(id);
        });
    };
    ad->onClose = [this, id, kind, rewarded] {
        // The overlay and the state are cleared before "hidden" is queued, so its handler finds
        // the unit free to load again.
        overlay_.reset();
        if (Unit* unit = FindUnit(id, kind)) unit->state = State::Idle;
        Send([id, rewarded](platform::AdMediationListener& l) {
            rewarded ? l.OnRewardedHidden(id) : l.OnInterstitialHidden(id);
        });
    };
}

void AdNetworkSandbox::CreateBanner(std::string_view adUnitId, platform::BannerPosition) {
    Load(adUnitId, Kind::Banner);
}

void AdNetworkSandbox::ShowBanner(std::string_view adUnitId) {
    // Visibility is a flag apart from the load state. An id not yet passed to CreateBanner has no
    // unit, and the call does nothing.
    if (Unit* unit = FindUnit(adUnitId, Kind::Banner)) unit->bannerVisible = true;
}

void AdNetworkSandbox::HideBanner(std::string_view adUnitId) {
    if (Unit* unit = FindUnit(adUnitId, Kind::Banner)) unit->bannerVisible = false;
}

bool AdNetworkSandbox::bannerVisible(std::string_view adUnitId) const {
    auto it = units_.find(UnitKey(adUnitId, Kind::Banner));
    return it != units_.end() && it->second.bannerVisible;
}

}  // namespace sandbox
