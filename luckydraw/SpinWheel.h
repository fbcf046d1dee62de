// The spin-wheel page of the lucky draw: a wheel of 20 sectors, each
// labelled with one of the eight prize faces, 20 spins a lucky-draw day, an
// ad before every third one counted from the end. The controller draws the
// prize before the spin; the wheel picks a sector showing that prize's face
// and turns forward, easing in and out, until that sector stops straight
// below the centre (where the pointer is), then pays the prize through the
// reward panel.
//
//   wheel->ResetGame();   // the page is shown: counts, marks, the next prize
//   wheel->Spin();        // the button
//
// Idle -> (ad) -> turning (0.3 s, then 4 or 5 s, then the effect's 1 or 3 s)
// -> prize paid -> idle with the next prize drawn.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class SpinWheel : public engine::Component {
public:
    static constexpr int itemMaxAmount = 20;       // sectors
    static constexpr float kItemRadius = 676;      // units from the centre to a sector's label
    static constexpr float kStartSeconds = 0.3f;   // from the press to the turn
    static constexpr float kSmallEffectSeconds = 1;
    static constexpr float kBigEffectSeconds = 3;

    // An easing curve: 0 at 0, 1 at 1, never falling.
    using Curve = std::function<float(float)>;

    engine::Ref<engine::GameObject> spinningWheelTransform;  // the wheel that turns
    engine::Template rewardItemObj;      // a sector's label: an object with an Image and a Text below it
    std::array<std::string, 2> rewardIcon;  // label sprites: [0] cash faces, [1] coin faces
    std::vector<Curve> animationCurves;  // one is picked per spin
    engine::Ref<engine::Button> startGameBtn;
    engine::Ref<engine::GameObject> GreyBtn;       // shown instead when no spins are left
    engine::Ref<engine::Text> useCountText;        // "17/20"
    engine::Ref<engine::Text> nextTimeText;        // the countdown to the next lucky-draw day
    engine::Ref<engine::GameObject> watchAdText;   // the next spin needs an ad
    engine::Ref<engine::GameObject> freeText;      // the next spin is free
    engine::Ref<engine::GameObject> unavailableText;  // nothing can be given today
    engine::Ref<engine::GameObject> smallRewardEffect, bigRewardEffect, winPopup;

    float anglePerItem = 18;  // degrees per sector, set at the page's start
    std::vector<engine::Ref<engine::GameObject>> rewardItemList;  // the 20 labels
    std::vector<int> faceRewardList;  // the face index each sector shows
    int rewardID = -1;     // prize of the next spin; -1 when none can be given
    int resultIndex = 0;   // the sector chosen for it
    int itemNumber = 0;    // the sector of the spin in progress
    bool spinning = false; // from the turn's start until its effect's wait is over
    int adState = -1;      // -1 no ad; 0 an ad is on for this spin; 1 the ad ended while hidden: a spin is owed
    float wheelAngle = 0;  // the last angle the wheel was set to, degrees, unbounded

    void Start() override;

    void ResetGame();
    void Spin();
    bool IsSpin() const { return spinning; }
    void OnInitGame();
    void ResetRewardItem();
    void ResetReward();
    // Spins towards the pending prize; spend false replays a play already spent.
    void DoSpin(bool spend = true);
    // Seconds the prize's effect is shown: 3 for the top prizes 31 and 32, else 1.
    float ShowRewardEffect();
    void PopGetReward();
    void StartNextTimer();
    void ClearNextTimer();
    void CollectCoins();

private:
    void SetWheelAngle(float degrees);
    int SpinsLeft() const;
    engine::Sequence SpinTheWheel(float time, float maxAngle);
    engine::Sequence NextTimeCountdown();

    engine::SequenceHandle nextTimeTimer;
};
