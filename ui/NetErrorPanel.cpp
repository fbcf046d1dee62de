/*
 * Shows and hides one panel on request, either by a direct ShowPanel call or by the AdCtrl event,
 * both of which reach it through sInstance.
 */
#include "ui/NetErrorPanel.h"

#include "ads/AdCtrl.h"
#include "common/AudioManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/ui/Button.h"

NetErrorPanel* NetErrorPanel::sInstance = nullptr;

namespace {
engine::ProcessReset resetNetErrorPanel([] { NetErrorPanel::sInstance = nullptr; });
}

void NetErrorPanel::ShowPanel() {
    if (!sInstance) {
        engine::Debug::LogWarning("NetErrorPanel: no network-error panel in this scene; not shown");
        return;
    }
    if (sInstance->mainObj) sInstance->mainObj->SetActive(true);
}

void NetErrorPanel::Awake() {
    sInstance = this;
    // The instance is registered first, so an event arriving right after this finds it. The
    // callback captures nothing, and ShowPanel checks the pointer itself.
    netErrorWanted_ = AdCtrl::NetErrorPanelWanted.Subscribe([] { ShowPanel(); });
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnClose(); });
}

void NetErrorPanel::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void NetErrorPanel::OnClose() {
    if (mainObj) mainObj->SetActive(false);
    AudioManager::CloseButtonClick();
}
