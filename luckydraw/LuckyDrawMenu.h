// The frame of the lucky-draw scene: the bottom bar whose three buttons
// switch between the slot-machine, wheel and scratch-card pages (a marker
// under the selected one), the home button back to the board, and the
// reward panel every game pays its prizes through. Page changes and leaving
// are refused while the shown game is busy.
//
//   LuckyDrawMenu::sInstance->ShowGetRewardPanel(37);   // a game's prize
//   LuckyDrawMenu::sDeafultPage = 1;                    // open on the wheel next time
//
// The scratch page opens first unless sDeafultPage says otherwise.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine
class GGKPanel;
class LDGetRewardPanel;
class SlotMachine;
class SpinWheel;

class LuckyDrawMenu : public engine::Component {
public:
    static constexpr const char* kHomeScene = "Main";

    static LuckyDrawMenu* sInstance;
    // The page opened first: 0 slot machine, 1 wheel, anything else scratch cards.
    static int sDeafultPage;

    // The page buttons, each with an Animator whose state "BtnAnimation" plays when selected.
    engine::Ref<engine::Button> lhjBtn, zzpBtn, ggkBtn;
    engine::Ref<engine::GameObject> selPartObj;                   // the marker under the selected button
    engine::Ref<engine::GameObject> leftSplitObj, rightSplitObj;  // separators between the buttons
    engine::Ref<engine::Animator> bottomSelAni;                   // state "BottomPart"
    engine::Ref<engine::GameObject> bottomPart;                   // the bottom bar
    engine::Ref<engine::GameObject> lhjGamePanel, zzpGamePanel, ggkGamePanel;  // the three pages
    engine::Ref<SlotMachine> slotMachine;                         // on lhjGamePanel
    engine::Ref<SpinWheel> spinWheel;                             // on zzpGamePanel
    engine::Ref<GGKPanel> ggkPanel;                               // on ggkGamePanel
    engine::Ref<LDGetRewardPanel> getRewardPanel;
    engine::Ref<engine::Button> homeBtn;

    float panelWidth = 1080;  // width of the bottom bar, once measured
    int selPartIndex = -1;    // the selected page as a game type (0 slot, 1 wheel, 2 scratch)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSelLhj() { SelectPage(0); }
    void OnSelZzp() { SelectPage(1); }
    void OnSelGgk() { SelectPage(2); }
    void OnClickHome();
    // Whether the shown game is busy.
    bool IsInSpining() const;
    // Pays out a prize: its pool row's type and value on the reward panel.
    void ShowGetRewardPanel(int rewardID);
    // Shows or hides the bottom bar and the home button.
    void ShowBtns(bool bShow);
    // Splits the bottom bar's width between the three buttons.
    void AdaptBottom();
    // Hides the three pages and stops their buttons' animations.
    void HideGamePanel();

private:
    void SelectPage(int gameType);
    engine::Ref<engine::Button> PageButton(int gameType) const;
    engine::Ref<engine::GameObject> Page(int gameType) const;
    void StopBottomAnimation();
};
