// The three-reel slot machine above the board. The prize is drawn before the
// reels move (MainMenu::StartLHJGame asks the economy); the machine only
// shows it: the reels scroll onto the result symbols, the machine plays the
// prize's sound and animation, and one second after the last reel stops it
// hands the prize back to the economy, which grants it.
//
//   if (auto* slot = NewSlotMachine::_instance; slot && !slot->IsSpin()) slot->Spin(prizeID);
//
// Idle (canSpin) -> spinning (about 2.2 s) -> showing (1 s) -> idle; a Spin
// while not idle is ignored.
#pragma once

#include <string>
#include <vector>

#include "economy/BoardPace.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine
class NewColumn;

class NewSlotMachine : public engine::Component {
public:
    static constexpr int kSymbolCount = 10;  // result symbols are drawn from 0..9
    static constexpr int kJackpotPrize = 2;  // three sevens: the court clear
    static constexpr float kRewardDelay = BoardPace::kSlotRewardDelay;  // seconds between the reels stopping and the grant
    static constexpr float kIdleAfter = 3.0f;    // seconds the prize animation plays

    static NewSlotMachine* _instance;  // the machine of the loaded board scene, or null

    std::vector<engine::Ref<NewColumn>> columns;  // the three reels, ids 0, 1, 2
    std::vector<std::string> itemSprs;            // symbol sprites; at least 10
    bool canSpin = true;                          // idle
    std::vector<engine::Ref<engine::GameObject>> rewardItemEffect;  // six result highlights, only ever hidden
    engine::Ref<engine::Animator> lhjAni;         // "slot machines_idle", "_prize", "_jackpot"
    engine::Ref<engine::GameObject> lowPosition;  // world anchor that sizes the middle bar
    engine::Ref<engine::Image> middleRedObj;      // the red bar across the result line
    std::vector<int> resultIconList;              // the symbol each reel stops on
    int rewardID = 0;                             // the slot prize being shown

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Spin(int rewardID);
    void ResetReward(int rid);
    // Prizes 1-9: three times symbol prize - 1; 11: three times symbol 9;
    // 10 and above 11: three different symbols.
    static std::vector<int> GetRewardIconList(int rewardID);
    void DoSpin();
    bool IsSpin() const { return !canSpin; }
    // The last reel has stopped.
    void CheckResult();
    void ShowRewardEffect();
    void PlaySound();
    void PlayNormailAni();
    void PlayPrizeAni();
    void PlayJacketPotAni();
    // The bar's width from the board's projected edge, clamped to 404..500.
    static float MiddleBarWidth(float parentWidth, float lowScreenX);

private:
    void HideRewardEffects();
    void PlayAni(const std::string& state);
    void FitMiddleBar();
    engine::Sequence ResultSequence(int prize);
};
