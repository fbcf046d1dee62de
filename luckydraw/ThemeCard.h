// One card of the scratch page's list (and the card shown above the one
// being scratched): the card art of its theme, the theme's main icon, and
// its headline amount in sprite digits with a money or a coin mark. The
// headline is the card's face: its real prize (face -1, coin mark) or a
// money or coin decoy (LuckyDrawCtrl's face list, CThemeData::GetFaceValue).
//
//   card->UpdateInfo(4);   // the deck's card 4: prize, face and theme
//
// A deck whose face or theme list is shorter than the deck shows the real
// prize and theme 0 for the cards beyond them.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class DigitSpr;

class ThemeCard : public engine::Component {
public:
    engine::Ref<DigitSpr> digitObj;                      // the headline amount
    engine::Ref<engine::GameObject> moneyIcon, coinIcon;  // which kind the headline is
    engine::Ref<engine::Image> cardImage;                 // "Card" + theme + 1
    engine::Ref<engine::Image> iconImage;                 // the theme's main icon

    int rewardID = -1;
    int faceID = -1;
    int iconID = 0;
    int themeID = 0;
    int cardIndex = -1;

    // The deck's card rewardIndex: its prize, face and theme, shown.
    void UpdateInfo(int rewardIndex);
    void UpdateFace();
    void UpdateIcon();
    void UpdateTheme();
};
