/*
 * Connects the invitation's two buttons and loads the lucky-draw scene when the player accepts.
 * The show count is static, so it outlasts the panel and scene changes; it rises only through
 * UpdateUI, which the caller must run at each showing for the limit to hold.
 */
#include "luckydraw/LuckyDrawShowPanel.h"

#include "ads/AdsControllerInGame.h"
#include "common/AudioManager.h"
#include "common/GameStats.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"

int LuckyDrawShowPanel::showCount = 0;

namespace {
engine::ProcessReset resetShowCount([] { LuckyDrawShowPanel::showCount = 0; });
}

void LuckyDrawShowPanel::Awake() {
    if (clickBtn) {
        clickBtn->onClick.AddListener([] { AudioManager::NormalButtonClick(); });
        clickBtn->onClick.AddListener([this] { OnGotoLuckyDraw(); });
    }
    if (closeBtn) {
        closeBtn->onClick.AddListener([] { AudioManager::NormalButtonClick(); });
        closeBtn->onClick.AddListener([this] { OnClosePanel(); });
    }
}

void LuckyDrawShowPanel::OnGotoLuckyDraw() {
    GameStats::Upload103("lhj_show", "", "2", "");
    AdsControllerInGame::HandleAdInWinDialog(nullptr);
    engine::Runtime::Current().LoadScene(kLuckyDrawScene);
}

// The object is hidden and not destroyed, so its listeners stay connected for the next showing.
void LuckyDrawShowPanel::OnClosePanel() { gameObject().SetActive(false); }
