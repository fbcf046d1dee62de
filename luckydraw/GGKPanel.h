// The scratch-card page of the lucky draw. The list view shows the day's
// deck (LuckyDrawCtrl) as theme cards in a vertical scroll view, the first
// one highlighted, and a countdown card to the next lucky-draw day at the end
// while fewer than three cards are left. Tapping a card opens the scratch
// view (the menu's bar and home button hidden): the card's face above its
// scratch card, and a close button. Closing a card that has been scratched
// (more than 10 pixels) pays it out at once; one closed untouched goes back
// to the list unchanged. After three cards an ad unlocks the next three.
//
//   panel->UpdateList();        // the page is shown: the list follows the deck
//   panel->OnClickCard(4);      // the deck's card 4 opens
//   bool busy = panel->IsSpin();   // the scratch view is open: no page change, no way home
//
// Both views fit the page's size the first time it is shown.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class ScratchCard;
class ThemeCard;

class GGKPanel : public engine::Component {
public:
    static GGKPanel* sInstance;
    static constexpr int scratchR = 90;             // scratch radius, mask pixels
    static constexpr int kFewCards = 3;             // fewer left than this: the countdown card shows
    static constexpr float kListWidth = 1000;       // the list's width, units
    static constexpr float kBarsHeight = 390;       // the page's height the list leaves to the bars
    static constexpr float kScratchWidth = 1080;    // the scratch view's design size
    static constexpr float kScratchHeight = 1980;
    static constexpr float kCountdownSeconds = 0.2f;

    engine::Template cloneCard;                       // a theme card: ThemeCard and a Button on its root
    engine::Ref<engine::GameObject> cardRoot;          // the list's cards (a grid)
    engine::Ref<engine::ScrollRect> cardScrollRect;    // the list's scroll view
    engine::Ref<engine::GameObject> cardViewPart;      // the list view
    engine::Ref<engine::GameObject> actionViewPart;    // the scratch view
    engine::Template cloneScratchCard;                 // a scratch card: ScratchCard on its root
    engine::Ref<engine::GameObject> scratchCardParent; // where the scratch card is made (local 0, scale 1)
    engine::Ref<engine::Button> closeBtn;              // closes the scratch view
    engine::Ref<ThemeCard> actionShowCard;             // the face of the card being scratched
    engine::Ref<engine::GameObject> nextTimeCard;      // the countdown card of the list
    engine::Ref<engine::Text> nextTimeText;
    engine::Ref<engine::GameObject> unlockPanel;
    engine::Ref<engine::Button> unlockBtn, thanksBtn;
    engine::Ref<engine::GameObject> effectTipsObj;     // the highlight on the first card

    std::vector<engine::Ref<ThemeCard>> cardList;  // the cards of the list
    std::vector<int> lastRewardList;               // the deck the list was built from
    engine::Ref<ScratchCard> scratchCard;          // the card being scratched, if any
    bool adapted = false;                          // both views fitted to the page

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateList();
    void RefreshCardList();
    void OnClickCard(int cardIndex);
    void OnCloseActionView();
    void UnlockCard();
    void ThanksCard();
    void UpdateNextCard(bool bShow);
    void StartNextTimer();
    void ClearNextTimer();
    void UpdateTipsEffect(ThemeCard* card);
    void UnlockFinish();
    // The scratch view is open.
    bool IsSpin() const;
    // Fits the list and the scratch view to the page's size: the list is
    // scaled by width / 1000 on a page narrower than 1000 and spans the
    // height between the bars; the scratch view by width / 1080 (and by
    // height / 1980 where that is smaller, on a page lower than 1980).
    void AdaptView();

private:
    engine::Sequence NextTimeCountdown();
    engine::SequenceHandle nextTimeTimer;
};
