/*
 * Switches between the three game pages and routes their prizes to the reward panel. Awake
 * connects the buttons, then Start measures the bar and opens the first page through SelectPage,
 * the same path the buttons take. Pages go by game type, which PageButton and Page turn into the
 * matching button and panel. A switch asks IsInSpining before it hides anything, because the busy
 * check looks at whichever page is still active.
 */
#include "luckydraw/LuckyDrawMenu.h"

#include "ads/AdCtrl.h"
#include "common/Log.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/LDGetRewardPanel.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"

LuckyDrawMenu* LuckyDrawMenu::sInstance = nullptr;
int LuckyDrawMenu::sDeafultPage = -1;

namespace {
engine::ProcessReset resetLuckyDrawMenu([] {
    LuckyDrawMenu::sInstance = nullptr;
    // The chosen page has to survive a scene change to be of use next time, so it is restored here
    // and not in OnDestroy.
    LuckyDrawMenu::sDeafultPage = -1;
});

engine::Animator* AnimatorOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetComponent<engine::Animator>() : nullptr;
}

void Stop(engine::Animator* animator) {
    if (animator) animator->SetEnabled(false);
}

void Restart(engine::Animator* animator, const char* state) {
    if (!animator) return;
    // Stop may have disabled this animator earlier, so it is enabled again before the state is
    // played.
    animator->SetEnabled(true);
    animator->Rebind();
    animator->Play(state);
}

void SetWidth(engine::GameObject& go, float width) {
    if (auto* rt = go.GetComponent<engine::RectTransform>()) rt->sizeDelta.x = width;
}

void SetX(engine::GameObject& go, float x) {
    const engine::Vector3 p = go.transform().localPosition();
    go.transform().SetLocalPosition({x, p.y, p.z});
}
}  // namespace

void LuckyDrawMenu::Awake() {
    if (!LDDataCtrl::bInit) LDDataCtrl::InitData();
    sInstance = this;
    StopBottomAnimation();
    for (int page = 0; page < 3; ++page) Stop(AnimatorOf(PageButton(page)));
    if (lhjBtn) lhjBtn->onClick.AddListener([this] { OnSelLhj(); });
    if (zzpBtn) zzpBtn->onClick.AddListener([this] { OnSelZzp(); });
    if (ggkBtn) ggkBtn->onClick.AddListener([this] { OnSelGgk(); });
    if (homeBtn) homeBtn->onClick.AddListener([this] { OnClickHome(); });
    // No banner in this scene.
    if (AdCtrl::instance()) AdCtrl::ShowBannerAd(false);
}

void LuckyDrawMenu::Start() {
    // The bar is measured before a page is selected because SelectPage places the marker from
    // panelWidth, which would otherwise still be the default 1080.
    AdaptBottom();
    if (sDeafultPage == 0)
        OnSelLhj();
    else if (sDeafultPage == 1)
        OnSelZzp();
    else
        OnSelGgk();
    // The first page opens without the bar's animation.
    StopBottomAnimation();
}

void LuckyDrawMenu::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void LuckyDrawMenu::StopBottomAnimation() { Stop(bottomSelAni.get()); }

engine::Ref<engine::Button> LuckyDrawMenu::PageButton(int gameType) const {
    return gameType == 0 ? lhjBtn : gameType == 1 ? zzpBtn : ggkBtn;
}

engine::Ref<engine::GameObject> LuckyDrawMenu::Page(int gameType) const {
    return gameType == 0 ? lhjGamePanel : gameType == 1 ? zzpGamePanel : ggkGamePanel;
}

void LuckyDrawMenu::AdaptBottom() {
    if (!lhjBtn) return;
    engine::Transform* parent = lhjBtn->transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle to measure, the layout stays as the scene has it and panelWidth
    // is unchanged.
    if (!parentRect) return;
    const float w = parentRect->size().x;
    panelWidth = w;
    for (int page = 0; page < 3; ++page)
        if (auto button = PageButton(page)) SetWidth(button->gameObject(), w / 3);
    if (selPartObj) SetWidth(*selPartObj, w / 3);
    // Positions are offsets from the bar's middle. At a width of 1080 each button is 360 wide, the
    // outer two sit at -360 and 360, and the separators at -180 and 180 fall on the borders. The x
    // of zzpBtn is left as the scene sets it.
    SetX(lhjBtn->gameObject(), -w / 3);
    if (ggkBtn) SetX(ggkBtn->gameObject(), w / 3);
    if (leftSplitObj) SetX(*leftSplitObj, -w / 6);
    if (rightSplitObj) SetX(*rightSplitObj, w / 6);
}

void LuckyDrawMenu::SelectPage(int gameType) {
    // Choosing the open page again does nothing, so its game is not reset. The initial index of -1
    // matches no page, which lets the first selection through.
    if (IsInSpining() || selPartIndex == gameType) return;
    selPartIndex = gameType;
    // Game types 0, 1 and 2 become -1, 0 and 1 thirds of the bar, so at 1080 the marker goes to
    // -360, 0 or 360, in line with the buttons.
    if (selPartObj) SetX(*selPartObj, static_cast<float>(gameType - 1) * panelWidth / 3);
    HideGamePanel();
    if (auto page = Page(gameType)) page->SetActive(true);
    if (gameType == 0 && slotMachine) slotMachine->ResetGame();
    if (gameType == 1 && spinWheel) spinWheel->ResetGame();
    if (gameType == 2 && ggkPanel) ggkPanel->UpdateList();
    Restart(bottomSelAni.get(), "BottomPart");
    Restart(AnimatorOf(PageButton(gameType)), "BtnAnimation");
}

void LuckyDrawMenu::HideGamePanel() {
    for (int page = 0; page < 3; ++page) {
        if (auto panel = Page(page)) panel->SetActive(false);
        if (auto button = PageButton(page)) {
            Stop(AnimatorOf(button));
            // An animation stopped midway can leave the button at another scale, so it is put back
            // to 1.
            button->transform().SetLocalScale({1, 1, 1});
        }
    }
}

bool LuckyDrawMenu::IsInSpining() const {
    // The first active page in this order decides the answer, and the other games are not asked. A
    // page whose game reference is empty counts as not busy.
    if (ggkGamePanel && ggkGamePanel->activeSelf()) return ggkPanel && ggkPanel->IsSpin();
    if (zzpGamePanel && zzpGamePanel->activeSelf()) return spinWheel && spinWheel->IsSpin();
    if (lhjGamePanel && lhjGamePanel->activeSelf()) return slotMachine && slotMachine->IsSpin();
    return false;
}

void LuckyDrawMenu::OnClickHome() {
    if (IsInSpining()) return;
    AdsControllerInGame::HandleAdInWinDialog(nullptr);
    engine::Runtime::Current().LoadScene(kHomeScene);
}

void LuckyDrawMenu::ShowGetRewardPanel(int rewardID) {
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    // An ID with no pool row ends here, so nothing is shown, counted or granted for it.
    if (!row) {
        Log::print("no lucky-draw prize", rewardID);
        return;
    }
    // ShowReward also counts and reports the prize, so this must run once per prize won and not to
    // show the same one again.
    if (getRewardPanel) getRewardPanel->ShowReward(rewardID, row->m_RewardType, row->m_Value);
}

void LuckyDrawMenu::ShowBtns(bool bShow) {
    if (bottomPart) bottomPart->SetActive(bShow);
    if (homeBtn) homeBtn->gameObject().SetActive(bShow);
}
