// The reward of a collected super-shake piece: a random bundle worth 40 (a
// wall item and 10 coins, a shake item and 15 coins, or 40 coins), shown as
// cells, granted once when the panel closes by any button, doubled when the
// player watched the rewarded video. The thanks button shows after 2 s.
//
//   superShakePanel->SetActive(true);
//   superShakePanel->GetComponent<SuperShakePanel>()->UpdateUI();   // draws the bundle
//
// The bundle is stored ("super_shake_reward") the moment it is drawn and
// cleared when it is granted, so a bundle whose panel never closed (the
// game was killed, the scene changed) is granted, single, at the board's
// next start (GrantStoredBundle).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "economy/SuperShakeBundle.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SuperShakePanel : public engine::Component {
public:
    // Value of reward index 0 (a coin), 1 (15 coins), 2 (a shake item), 3 (a wall item).
    static constexpr std::array<int, 4> itemValueList = SuperShakeBundle::itemValueList;
    static constexpr int kBundleValue = 40;
    static constexpr double kThanksDelay = 2;  // seconds before the thanks button shows
    // The drawn, ungranted bundle: its coins, then its reward indices, as a semicolon list.
    static constexpr const char* kStoredBundleKey = "super_shake_reward";

    engine::Ref<engine::Button> closeBtn, adBtn, thanksBtn;
    engine::Ref<engine::GameObject> rewardGrid;  // parent of the cells
    engine::Template cloneItem;                  // a cell: an image and a text
    std::array<std::string, 4> rewardSprList;    // by reward index: 0 coins, 2 shake, 3 wall
    std::vector<engine::Ref<engine::GameObject>> rewardItemList;

    int coinAmount = 0;
    std::vector<int> rewardList;  // reward indices: 0 coins, 2 shake item, 3 wall item
    bool isDoubleReward = false;

    void Awake() override;
    // Draws the bundle (the outcome of the draw in rewardList and coinAmount).
    void GetRewardIDs(int totalValue);
    void UpdateUI();
    void OnWatchAd();
    void OnWatchAdSuccess();
    void OnThanks();
    void OnClosePanel();
    void AddReward();
    // Grants, single, a bundle stored by a panel that never closed; once.
    static void GrantStoredBundle();

    bool bundlePending() const { return pending_; }

private:
    // The grant of a bundle, times m, with its fly effects.
    static void Grant(int coins, const std::vector<int>& rewards, int m);
    engine::Sequence ShowThanksLater();
    bool pending_ = false;  // a bundle is drawn and not yet granted
};
