/*
 * Init stores the entry callback and configures the Java side; Start then reports the resume,
 * takes the entry flag and begins the heartbeat. Init has to run before Start, because the flag is
 * asked for only there.
 */
#include "services/KX4RecommenDialog.h"

#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "services/KX4RecommenDialogInterfaces.h"

KX4RecommenDialog* KX4RecommenDialog::Instance() { return engine::PersistentInstance<KX4RecommenDialog>("KX4RecommenDialog"); }

void KX4RecommenDialog::Init(std::function<void()> onEnterGameByRecommenDialog, bool enableLog,
                             const std::string& protocolIDFor103) {
    OnEnterGameByRecommenDialog = std::move(onEnterGameByRecommenDialog);
    KX4RecommenDialogInterfaces::EnableLog(enableLog);
    KX4RecommenDialogInterfaces::Set103ProtocolFunID(protocolIDFor103);
}

void KX4RecommenDialog::Start() {
    KX4RecommenDialogInterfaces::OnGameResume();
    // The flag is asked first, so it is consumed even when no callback is set.
    if (KX4RecommenDialogInterfaces::GetEnterGameByRecommenDialogFlagAndConsumeIt() && OnEnterGameByRecommenDialog)
        OnEnterGameByRecommenDialog();
    StartSequence(HeartBeatLoop());
}

void KX4RecommenDialog::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) KX4RecommenDialogInterfaces::OnGameResume();
}

engine::Sequence KX4RecommenDialog::HeartBeatLoop() {
    // The first beat comes before the first wait.
    for (;;) {
        KX4RecommenDialogInterfaces::HeartBeat();
        co_await engine::Wait(kHeartBeatInterval);
    }
}
