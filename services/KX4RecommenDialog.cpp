#include "services/KX4RecommenDialog.h"

#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "services/KX4RecommenDialogInterfaces.h"

namespace {
KX4RecommenDialog* instance = nullptr;
engine::ProcessReset resetKX4RecommenDialog([] { instance = nullptr; });
}  // namespace

KX4RecommenDialog* KX4RecommenDialog::Instance() {
    if (!instance) {
        engine::GameObject* go = engine::GameObject::Create("KX4RecommenDialog");
        engine::DontDestroyOnLoad(go);
        instance = go->AddComponent<KX4RecommenDialog>();
    }
    return instance;
}

void KX4RecommenDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void KX4RecommenDialog::Init(std::function<void()> onEnterGameByRecommenDialog, bool enableLog,
                             const std::string& protocolIDFor103) {
    OnEnterGameByRecommenDialog = std::move(onEnterGameByRecommenDialog);
    KX4RecommenDialogInterfaces::EnableLog(enableLog);
    KX4RecommenDialogInterfaces::Set103ProtocolFunID(protocolIDFor103);
}

void KX4RecommenDialog::Start() {
    KX4RecommenDialogInterfaces::OnGameResume();
    if (KX4RecommenDialogInterfaces::GetEnterGameByRecommenDialogFlagAndConsumeIt() && OnEnterGameByRecommenDialog)
        OnEnterGameByRecommenDialog();
    StartSequence(HeartBeatLoop());
}

void KX4RecommenDialog::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) KX4RecommenDialogInterfaces::OnGameResume();
}

engine::Sequence KX4RecommenDialog::HeartBeatLoop() {
    for (;;) {
        KX4RecommenDialogInterfaces::HeartBeat();
        co_await engine::Wait(kHeartBeatInterval);
    }
}
