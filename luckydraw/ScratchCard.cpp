/*
 * Lays a grid of symbols out on the card's images and pays the card's prize when the mask reports
 * enough of it cleared. SetRewards stores the ids and the grid, then dresses the images;
 * ShowRewards later reads those same ids, so it has to come after. The mask's event and FastDoing
 * both end in ShowRewards, where rewardCollected lets the first call through and stops the rest.
 */
#include "luckydraw/ScratchCard.h"

#include <cstdio>

#include "common/GameStats.h"
#include "engine/GameObject.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/Text.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/LDResCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/LuckyDrawStats.h"
#include "luckydraw/ScratchMask.h"

namespace {
// The prize cell's amount in its shortest decimal form, after "$" for cash: $0.05, 8000.
std::string PrizeText(bool money, float value) {
    char text[40];
    // Seven significant digits hide the float's rounding error: 0.05f is stored as about
    // 0.0500000007 and prints as 0.05. From 10000000 up the text turns to exponent form, 1e+07.
    std::snprintf(text, sizeof text, "%s%.7g", money ? "$" : "", static_cast<double>(value));
    return text;
}

bool IsCorner(int cell) { return cell == 0 || cell == 2 || cell == 6 || cell == 8; }
}  // namespace

void ScratchCard::Awake() {
    if (scratchMask) scratchMask->OnRevealed.AddListener([this] { ShowRewards(); });
}

void ScratchCard::SetRewards(const std::vector<int>& icons, int reward, int cardid) {
    rewardID = reward;
    cardIndex = cardid;
    iconList = icons;
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    for (size_t i = 0; i < itemImages.size() && i < icons.size(); ++i) {
        engine::Image* image = itemImages[i].get();
        if (!image) continue;
        engine::Transform* cellTransform = image->transform().parent();
        engine::GameObject* cell = cellTransform ? &cellTransform->gameObject() : &image->gameObject();
        engine::Text* text = cell->GetComponentInChildren<engine::Text>(true);
        // Cleared whatever the icon, since the cell may have held the previous card's prize.
        if (text) text->text.clear();
        const int icon = icons[i];
        if (icon <= 0) {
            // A reward id without a pool row gets the coin symbol and no amount.
            const bool money = row && row->m_RewardType == 1;
            image->sprite = money ? moneySpr : coinSpr;
            if (text && row) text->text = PrizeText(money, row->m_Value);
            CreateRewardBG(&cell->GetComponentInChildren<engine::Image>(true)->gameObject(), static_cast<int>(i));
            image->SetNativeSize();
            image->transform().SetLocalScale({kPrizeScale, kPrizeScale, 1});
            image->transform().SetLocalPosition({0, kPrizeRaise, 0});
        } else {
            image->sprite = LDResCtrl::GetThemeIcon(icon);
            image->SetNativeSize();
            // Undoes the prize scale and raise that an earlier card may have left on this image.
            image->transform().SetLocalScale({1, 1, 1});
            image->transform().SetLocalPosition({0, 0, 0});
        }
    }
}

void ScratchCard::CreateRewardBG(engine::GameObject* root, int index) {
    // The old glow goes before the checks below, so a missing root or template leaves no glow on
    // show.
    if (rewardBGEffect) engine::Destroy(rewardBGEffect.get());
    rewardBGEffect.reset();
    if (!root || !cloneRewardBG) return;
    engine::GameObject* glow = engine::Instantiate(cloneRewardBG, &root->transform());
    glow->SetActive(true);
    glow->transform().SetAsFirstSibling();  // behind the symbol and the prize text
    glow->transform().SetLocalPosition({0, 0, 0});
    glow->transform().SetLocalScale({1, 1, 1});
    glow->transform().SetLocalRotation(engine::Quaternion::identity());
    if (auto* image = glow->GetComponent<engine::Image>()) image->sprite = iconEffectSpr[IsCorner(index) ? 1 : 0];
    rewardBGEffect = glow;
}

void ScratchCard::ShowRewards() {
    // The mask fires OnRevealed again on later scratches, so repeat calls are expected here.
    if (rewardCollected) return;
    GameStats::Upload103("ggk_play", "", "", "");
    rewardCollected = true;
    if (maskImage) maskImage->SetEnabled(false);
    LuckyDrawCtrl* ctrl = LuckyDrawCtrl::sInstance.get();
    if (ctrl) ctrl->AddTodayUseCount();
    LuckyDrawStats::Get().scratchCards += 1;
    if (LuckyDrawMenu::sInstance) LuckyDrawMenu::sInstance->ShowGetRewardPanel(rewardID);
    if (ctrl) ctrl->UsedGGKCard(cardIndex);
}

bool ScratchCard::IsDoing() const {
    return !rewardCollected && scratchMask && scratchMask->scratchedPixels > kStartedPixels;
}

int ScratchCard::PrizeCell() const {
    // The same test as in SetRewards, so both agree on the prize cell; a grid without one also
    // gives -1.
    for (size_t i = 0; i < iconList.size(); ++i)
        if (iconList[i] <= 0) return static_cast<int>(i);
    return -1;
}
