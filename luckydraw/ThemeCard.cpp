/*
 * Fills one scratch card from the controller's lists. UpdateInfo stores the card's prize, face,
 * theme and icon in the fields, and the other three updates draw from those fields alone, so they
 * show the previous card if called before it. Unset references are skipped.
 */
#include "luckydraw/ThemeCard.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "luckydata/CThemeData.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/DigitSpr.h"
#include "luckydraw/LDResCtrl.h"

namespace {
// A negative index or one past the end gives the fallback, so lists of different lengths can share
// one index.
int Entry(const std::vector<int>& list, int index, int fallback) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : fallback;
}

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

void ThemeCard::UpdateInfo(int rewardIndex) {
    cardIndex = rewardIndex;
    const LuckyDrawCtrl* ctrl = LuckyDrawCtrl::sInstance.get();
    rewardID = ctrl ? Entry(ctrl->ggkRewardList, rewardIndex, -1) : -1;
    faceID = ctrl ? Entry(ctrl->ggkFaceList, rewardIndex, -1) : -1;
    const int position = rewardIndex >= 0 ? rewardIndex % CThemeData::ThemeCount : 0;
    const int theme = ctrl ? Entry(ctrl->ggkThemeList, position, 0) : 0;
    // The remainder of a negative number is negative in C++, so ThemeCount is added before the
    // second remainder: -1 ends as ThemeCount - 1.
    themeID = ((theme % CThemeData::ThemeCount) + CThemeData::ThemeCount) % CThemeData::ThemeCount;
    iconID = LDResCtrl::GetThemeMainIcon(themeID);
    UpdateFace();
    UpdateIcon();
    UpdateTheme();
}

void ThemeCard::UpdateFace() {
    Show(moneyIcon, false);
    Show(coinIcon, false);
    if (faceID < 0) {
        Show(coinIcon, true);
        const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
        // Without a pool row the digits are cleared, or a reused card would keep its last amount.
        if (digitObj) {
            if (row)
                digitObj->SetNumber(row->m_Value);
            else
                digitObj->ClearDigitList();
        }
        return;
    }
    // A face above 19 shows neither mark.
    Show(moneyIcon, faceID <= 9);
    Show(coinIcon, faceID >= 10 && faceID <= 19);
    if (digitObj) digitObj->SetNumber(CThemeData::GetFaceValue(faceID));
}

void ThemeCard::UpdateIcon() {
    if (iconImage) iconImage->sprite = LDResCtrl::GetThemeIcon(iconID);
}

void ThemeCard::UpdateTheme() {
    if (cardImage) cardImage->sprite = LDResCtrl::GetThemeCard(themeID);
}
