// The button at the board's right edge that shows, on plan B, one offer of
// a fixed list at a time: 600 s shown, then 90 s hidden, then the next entry.
// The rhythm is process-wide, so it goes on across returns to the board; a
// fresh run starts 85 s into its first pause (the button shows about 5 s
// after the board starts). A click opens the offer in the shop's pop-up.
//
//   rightBtn->buyItems = {6, 9, 13};   // one decoration in showParts per entry
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine
class MainMenu;

class ShopRightBtn : public engine::Component {
public:
    static constexpr int64_t intervalTime = 90;  // seconds hidden between two shows
    static constexpr int64_t showTime = 600;     // seconds shown
    static constexpr int64_t kFirstPauseDone = 85;  // a fresh run starts this far into its first pause

    std::vector<int> buyItems;                               // item IDs it rotates through
    std::vector<engine::Ref<engine::GameObject>> showParts;  // one decoration per entry of buyItems
    engine::Ref<engine::Animator> mainAni;  // "rightShopBtn_Appear", "rightShopBtn_Disappear"
    engine::Ref<engine::Button> button;
    engine::Ref<MainMenu> mainMenu;

    int showIndex = 0;  // the entry shown next; the first one drawn at random
    int itemID = -1;    // the item shown

    static bool isShowBtn;
    static int64_t lastTime;    // Unix seconds of the last show or hide; 0 until set
    static int lastShowIndex;   // -1 until an entry was shown

    void Start() override;
    void Update() override;
    void Show();
    void Hide();
    void OnClick();
    // Unix seconds of the device clock.
    static int64_t GetTimestamp();

private:
    bool indexChosen = false;  // showIndex has been drawn or restored
};
