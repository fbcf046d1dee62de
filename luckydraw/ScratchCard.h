// The scratch card being played: a 3 x 3 grid of symbols under a cover
// (ScratchMask on the cover's MaskedImage). One cell is the prize cell (icon
// number 0 in the grid's list): the money or coin symbol, larger and raised,
// with the prize's amount and a glow behind it (the corner glow on cells 0,
// 2, 6 and 8, the other glow on the rest). Cells are numbered row by row
// from the top left. Past three quarters cleared the card pays out, once:
// the cover goes, the prize is shown and reported through the menu's reward
// panel, and the card counts as used.
//
//   card->SetRewards(CThemeData::CreateIconList(48, 2), 48, 7);
//   if (card->IsDoing()) card->FastDoing();   // closed half-scratched: pays at once
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Image;
class MaskedImage;
}  // namespace engine
class ScratchMask;

class ScratchCard : public engine::Component {
public:
    static constexpr int kCells = 9;
    static constexpr float kPrizeScale = 1.3f;   // the prize symbol against the others
    static constexpr float kPrizeRaise = 34;     // units the prize symbol sits above its cell's centre
    static constexpr int kStartedPixels = 10;    // more cleared than this: the card is being scratched

    engine::Ref<engine::MaskedImage> maskImage;  // the cover
    std::string coinSpr = "icon_coin";           // prize symbols
    std::string moneySpr = "icon_cash";
    std::array<std::string, 2> iconEffectSpr;    // glows: [0] edge and centre cells, [1] corner cells
    engine::Template cloneRewardBG;              // a glow: an object with an Image
    // The nine cell images, row by row; each sits under a cell object that
    // also holds the prize text, the cell's background the first image on it.
    std::vector<engine::Ref<engine::Image>> itemImages;
    engine::Ref<ScratchMask> scratchMask;

    bool rewardCollected = false;
    int rewardID = -1;
    int cardIndex = -1;
    engine::Ref<engine::GameObject> rewardBGEffect;  // the glow on show
    std::vector<int> iconList;                       // the grid on show, 0 = the prize cell

    // Pays out when the mask passes three quarters cleared.
    void Awake() override;

    void SetRewards(const std::vector<int>& icons, int rewardID, int cardid);
    // A fresh glow under root for the prize on cell index.
    void CreateRewardBG(engine::GameObject* root, int index);
    // Pays the card out, once.
    void ShowRewards();
    // Not paid out yet and more than kStartedPixels cleared.
    bool IsDoing() const;
    void FastDoing() { ShowRewards(); }
    // The cell of the prize, -1 before SetRewards.
    int PrizeCell() const;
};
