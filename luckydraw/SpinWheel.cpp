/*
 * Turns a prize wheel so that it comes to rest on a sector showing a prize drawn beforehand. Start
 * builds the sectors, deals the faces and calls ResetGame, which picks the target sector; Spin
 * leads to DoSpin, at once or after an ad, and DoSpin works out the stopping angle for
 * SpinTheWheel. That sequence animates, pays and calls ResetGame again. The spinning flag blocks
 * new presses meanwhile, and rewardID has to stay unchanged until the payout has read it.
 */
#include "luckydraw/SpinWheel.h"

#include <cmath>
#include <cstdio>

#include "ads/AdCtrl.h"
#include "common/GameStats.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "luckydata/CZZPItem.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/DailyPlays.h"
#include "luckydraw/LDSoundCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/LuckyDrawStats.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

LDSoundCtrl* Sound() { return LDSoundCtrl::sInstance; }

// The value as its shortest decimal text: 0.1, 0.01, 10000.
std::string ValueText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}
}  // namespace

void SpinWheel::Start() {
    spinning = false;
    anglePerItem = 360.0f / itemMaxAmount;
    if (startGameBtn) startGameBtn->onClick.AddListener([this] { Spin(); });
    // The order matters: the sectors need anglePerItem, the faces need the sectors, and ResetGame
    // searches the faces for the prize.
    OnInitGame();
    ResetRewardItem();
    ResetGame();
}

int SpinWheel::SpinsLeft() const { return LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetZZPGameCount() : 0; }

void SpinWheel::SetWheelAngle(float degrees) {
    wheelAngle = degrees;
    if (spinningWheelTransform) spinningWheelTransform->transform().SetLocalEulerAngles({0, 0, degrees});
}

void SpinWheel::OnInitGame() {
    if (!spinningWheelTransform || !rewardItemObj) return;
    while (static_cast<int>(rewardItemList.size()) < itemMaxAmount) {
        const int i = static_cast<int>(rewardItemList.size());
        engine::GameObject* item = engine::Instantiate(rewardItemObj, &spinningWheelTransform->transform());
        item->SetActive(true);
        const float a = anglePerItem * static_cast<float>(i);
        const float rad = a * engine::Mathf::Deg2Rad;
        // Sector 0 hangs at the bottom and the rest follow counterclockwise: with 8 sectors,
        // number 2 has a = 90 and sits at (kItemRadius, 0). Turning the item by the same angle
        // points its lower edge outward.
        item->transform().SetLocalPosition({std::sin(rad) * kItemRadius, -std::cos(rad) * kItemRadius, 0});
        item->transform().SetLocalEulerAngles({0, 0, a});
        item->transform().SetLocalScale({1, 1, 1});
        rewardItemList.push_back(item);
    }
}

void SpinWheel::ResetRewardItem() {
    faceRewardList = CZZPItem::GetRandomList();
    for (size_t i = 0; i < rewardItemList.size() && i < faceRewardList.size(); ++i) {
        if (!rewardItemList[i]) continue;
        const CZZPItem& face = CZZPItem::ZZPItemList[static_cast<size_t>(faceRewardList[i])];
        if (auto* image = rewardItemList[i]->GetComponentInChildren<engine::Image>(true))
            image->sprite = rewardIcon[face.type == 1 ? 0 : 1];
        if (auto* text = rewardItemList[i]->GetComponentInChildren<engine::Text>(true)) text->text = ValueText(face.value);
    }
}

void SpinWheel::ResetGame() {
    const int rest = SpinsLeft();
    ResetReward();
    ShowDailyPlays({startGameBtn, GreyBtn, useCountText, nextTimeText, watchAdText, freeText, unavailableText}, rest,
                   LuckyDrawCtrl::ZZP_DEFAULT_COUNT, LuckyDrawCtrl::IsZZPWatchAd(rest), rewardID >= 0);
    if (rest < 1)
        StartNextTimer();
    else
        ClearNextTimer();
    if (adState == 1)
        DoSpin();
    else if (!spinning && rewardID >= 0 && LuckyDrawCtrl::sInstance && LuckyDrawCtrl::sInstance->IsZZPPlayPending())
        DoSpin(false);  // spent by a run that ended before it paid
}

void SpinWheel::ResetReward() {
    rewardID = LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetZZPRewardID() : -1;
    const int face = CZZPItem::GetRewardFaceID(rewardID);
    // The sectors showing the prize's face: faces {3, 1, 3, 0} and face 3 give {0, 2}, and one of
    // them is picked at random. With no match the target is a random sector.
    std::vector<int> sectors;
    for (size_t i = 0; i < faceRewardList.size(); ++i)
        if (faceRewardList[i] == face) sectors.push_back(static_cast<int>(i));
    resultIndex = sectors.empty() ? engine::Random::Range(0, itemMaxAmount)
                                  : sectors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sectors.size())))];
    Show(smallRewardEffect, false);
    Show(bigRewardEffect, false);
}

void SpinWheel::Spin() {
    // Tested before adState is touched, so a press during a turn changes nothing.
    if (spinning) return;
    adState = -1;
    const int rest = SpinsLeft();
    if (rewardID < 0 || rest <= 0) return;
    if (!LuckyDrawCtrl::IsZZPWatchAd(rest)) {
        DoSpin();
        return;
    }
    adState = 0;
    if (AdCtrl* ads = AdCtrl::instance())
        ads->ShowLuckyDrawAds([self = engine::Ref<SpinWheel>(this)] {
            GameStats::Upload103("zzp_video", "", "", "");
            // The wheel may be gone by the time the ad ends; self is then empty and no play is
            // spent.
            if (self) self->DoSpin();
        });
}

void SpinWheel::DoSpin(bool spend) {
    if (!gameObject().activeInHierarchy() && adState == 0) {
        adState = 1;
        return;
    }
    adState = -1;
    GameStats::Upload103("zzp_play", "", "", "");
    // Greyed while the wheel turns; ResetGame makes it pressable again.
    if (startGameBtn) startGameBtn->interactable = false;
    itemNumber = resultIndex;
    if (spend && LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->UseZZPGameCount();
    if (spend) LuckyDrawStats::Get().wheelSpins += 1;
    // Range leaves out its upper bound, so this gives 3 or 4 full turns, in 4 or 5 seconds.
    const int turns = engine::Random::Range(3, 5);
    const int time = engine::Random::Range(4, 6);
    // A wheel angle of minus the sector's own angle brings that sector to the bottom. With 3
    // turns, 8 sectors and sector 2 this is 1080 + 360 - 90 = 1350, which is 270 past whole turns,
    // the same as -90.
    const float maxAngle = static_cast<float>(turns) * 360 + 360 - static_cast<float>(itemNumber) * anglePerItem;
    StartSequence(SpinTheWheel(static_cast<float>(time), maxAngle));
}

engine::Sequence SpinWheel::SpinTheWheel(float time, float maxAngle) {
    if (LDSoundCtrl* sound = Sound()) sound->SpinStart();
    spinning = true;
    float timer = 0;
    const float start = spinningWheelTransform ? spinningWheelTransform->transform().localEulerAngles().z : 0;
    // Measured from the current angle so that the end is maxAngle wherever the last spin stopped:
    // from 90 to 1350 the wheel turns 1260.
    const float turn = maxAngle - start;
    const Curve curve = animationCurves.empty()
                            ? Curve([](float t) { return t; })
                            : animationCurves[static_cast<size_t>(
                                  engine::Random::Range(0, static_cast<int>(animationCurves.size())))];
    co_await engine::Wait(kStartSeconds);
    if (LDSoundCtrl* sound = Sound()) sound->Spin();
    while (timer < time) {
        SetWheelAngle(start + turn * curve(timer / time));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without drawing progress 1, so the exact stop is set here; otherwise the wheel
    // could rest slightly off its sector.
    SetWheelAngle(maxAngle);
    if (LDSoundCtrl* sound = Sound()) sound->SpinStop();
    const float wait = ShowRewardEffect();
    co_await engine::Wait(wait);
    spinning = false;
    // Cleared ahead of the payout: a run cut off between the two loses the prize and does not pay
    // it twice.
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->ClearZZPRewardID();
    // Reads rewardID, so it goes before ResetGame loads the next prize.
    PopGetReward();
    ResetGame();
}

// The returned seconds are how long SpinTheWheel holds the effect before it pays.
float SpinWheel::ShowRewardEffect() {
    if (rewardID == 31 || rewardID == 32) {
        Show(bigRewardEffect, true);
        if (LDSoundCtrl* sound = Sound()) sound->JacketPot();
        return kBigEffectSeconds;
    }
    Show(smallRewardEffect, true);
    if (LDSoundCtrl* sound = Sound()) sound->UnJacketPot();
    return kSmallEffectSeconds;
}

void SpinWheel::PopGetReward() {
    if (LuckyDrawMenu::sInstance) LuckyDrawMenu::sInstance->ShowGetRewardPanel(rewardID);
}

void SpinWheel::StartNextTimer() {
    ClearNextTimer();
    nextTimeTimer = StartSequence(NextTimeCountdown());
}

void SpinWheel::ClearNextTimer() {
    StopSequence(nextTimeTimer);
    nextTimeTimer = {};
}

engine::Sequence SpinWheel::NextTimeCountdown() { return NextDayCountdown(nextTimeText, 0.2); }

// Hides the popup and pays nothing; the prize goes out through PopGetReward.
void SpinWheel::CollectCoins() { Show(winPopup, false); }
