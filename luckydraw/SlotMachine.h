// The slot-machine page of the lucky draw: three reels, 20 plays a
// lucky-draw day, an ad before every third one counted from the end. The
// controller draws the prize before the play; it fixes the symbol each reel
// stops on (three alike for the top prizes, a pair or three different
// symbols for the small ones). When the last reel stops the winning symbols
// light up and the prize goes to the reward panel. The help panel lists each
// result kind with what it pays and its chance of the next draw, from the
// day's pool table.
//
//   slot->ResetGame();   // the page is shown: counts, marks, the next prize on the reels
//   slot->Spin();        // the button
//
// Idle -> (ad) -> spinning (about 2.2 s, then the result's highlights for up
// to 1.1 s) -> prize paid -> idle, the reels showing the last result.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "luckydraw/SlotItem.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine
class Column;
class Description;

class SlotMachine : public engine::Component {
public:
    static constexpr float kHighlightStep = 0.2f;  // seconds between the three-alike highlights
    static constexpr float kPairSeconds = 1;       // a pair's highlights show this long

    static SlotMachine* instance;

    std::vector<engine::Ref<Column>> columns;  // the three reels, left to right
    std::vector<std::string> itemSprs;         // symbol sprites, in SlotType order
    engine::Ref<engine::Button> startGameBtn;
    engine::Ref<engine::GameObject> GreyBtn;   // shown instead when no plays are left
    engine::Ref<engine::Text> useCountText, nextTimeText;
    engine::Ref<engine::GameObject> watchAdText, freeText;
    engine::Ref<engine::GameObject> unavailableText;  // nothing can be given today
    engine::Ref<engine::Button> helpBtn, closeHelpBtn;
    engine::Ref<engine::GameObject> descriptionObject;  // the help panel
    // The help panel's rows, one per result kind in CLHJItem order.
    std::vector<engine::Ref<Description>> descriptions;
    std::vector<SlotItem> slotItems;
    // Six highlights: 2c marks reel c as part of three alike, 2c + 1 as part of a pair.
    std::vector<engine::Ref<engine::GameObject>> rewardItemEffect;
    engine::Ref<engine::Animator> machineAni;  // state "Machine"

    bool canSpin = true;
    int rewardID = -1;                // prize of the next play; -1 when none can be given
    std::vector<int> resultIconList;  // the result symbol of each reel
    int adState = -1;  // -1 no ad; 0 an ad is on for this play; 1 the ad ended while hidden: a play is owed

    void Start() override;
    void OnDestroy() override;

    void ResetGame();
    void Spin();
    bool IsSpin() const { return !canSpin; }
    void ShowHelpInfo();
    void CloseHelpInfo();
    void ResetReward();
    // Spins towards the pending prize; spend false replays a play already spent.
    void DoSpin(bool spend = true);
    // The last reel has stopped: the highlights, then the payout.
    void CheckResult();
    void HideEffect();
    void StartNextTimer();
    void ClearNextTimer();

    // Each result kind's chance of the next draw and what it pays, from
    // what the pool table can give now.
    static std::vector<SlotItem> GetSlotItems(std::vector<SlotItem> items);

private:
    int PlaysLeft() const;
    void Highlight(int index);
    void UpdateDescriptions();
    engine::Sequence ShowResult();
    engine::Sequence NextTimeCountdown();

    engine::SequenceHandle nextTimeTimer;
};
