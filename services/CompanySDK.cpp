/*
 * Settles the new-user flag, uploads once at Init whatever the last upload time, then repeats from
 * an endless sequence. The flag has to be settled before the first upload, which sends it. Each
 * upload stores its time, and the loop reads it back from the settings.
 */
#include "services/CompanySDK.h"

#include "common/CompanySDKInterfaces.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "platform/Platform.h"

CompanySDK* CompanySDK::Instance() { return engine::PersistentInstance<CompanySDK>("CompanySDK"); }

int64_t CompanySDK::getTimestamp() { return platform::Device().UnixMs(); }

void CompanySDK::Init(bool isOldUserWithoutCompanySDK) {
    IsOldUserWithoutCompanySDK = isOldUserWithoutCompanySDK;
    InitIsNewUser();
    Upload19Statistics();
    StartSequence(Upload19Loop());
}

// The stored 1 is used up by the first call, so a second call, even in the same run, makes
// IsNewUser false.
void CompanySDK::InitIsNewUser() {
    platform::SettingsStore& store = platform::Settings();
    const int value = store.GetInt(KeyIsNewUser, 1);
    IsNewUser = value == 1;
    if (value == 1) {
        if (IsOldUserWithoutCompanySDK) IsNewUser = false;
        store.SetInt(KeyIsNewUser, 0);
    }
}

void CompanySDK::Upload19Statistics() {
    CompanySDKInterfaces::Statistics::Upload19Statistics(IsNewUser, Channel);
    platform::Settings().SetInt(KeyLastUpload19Time, static_cast<int>(getTimestamp() / 1000));
}

engine::Sequence CompanySDK::Upload19Loop() {
    co_await engine::Wait(kFirstCheckDelay);
    for (;;) {
        const int64_t now = getTimestamp() / 1000;
        const int64_t last = platform::Settings().GetInt(KeyLastUpload19Time, 0);
        // Strictly more: at exactly 28800 s the upload waits for the next check.
        if (now - last > kUpload19Interval) Upload19Statistics();
        co_await engine::Wait(kCheckInterval);
    }
}
