// The wall and shake booster panels: one implementation, the item (1 wall,
// 2 shake) as data. The panel shows one of four displays: the free use, a
// rewarded video for one use, the use of an owned item with the amount, or
// the active period (grey) with its "End in:" countdown, which refreshes the
// panel one second after the period ends. Using the item raises the walls
// or drops a big piece and shakes the board, closes the panel and refreshes
// the HUD's item buttons. On plan B, with no video ready, the video button
// opens a random shop offer instead.
//
//   wallItemPanel->SetActive(true);
//   wallItemPanel->GetComponent<ItemPanel>()->UpdateUI();
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class MainMenu;

class ItemPanel : public engine::Component {
public:
    static constexpr int kWall = 1;
    static constexpr int kShake = 2;
    static constexpr double kCountdownInterval = 0.2;  // seconds between two countdown texts
    static constexpr double kRefreshAfterEnd = 1;      // seconds from the period's end to the refresh

    engine::Ref<engine::Button> closeBtn, freeBtn, adBtn, greyBtn, useBtn, greyUseBtn;
    engine::Ref<engine::GameObject> useAmountObj;  // its child text shows the owned amount
    engine::Ref<engine::Text> leftTimeText;
    engine::Ref<MainMenu> mainMenu;  // the item buttons and the shop offer
    int itemID = kWall;

    void Awake() override;
    void UpdateUI();
    // The free or owned use ("1" in the statistics).
    void OnFreeUse();
    void OnWatchAd();
    void OnWatchAdSuccess();
    void OnUseItem();
    void OnClosePanel();

    // "push_wall_buy" / "push_shake_buy", "push_wall_get" / "push_shake_get".
    const char* BuyEvent() const;
    const char* GetEvent() const;

private:
    void StopCountdown();
    engine::Sequence Countdown();
    engine::SequenceHandle nextTimer;
};
