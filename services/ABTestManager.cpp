/*
 * Fetches test values by a named message and serves lookups from the settings store. Init keeps
 * the ids, defaults and callback, then a sequence waits and calls Fetch, which hands the SDK this
 * object's name and "OnFetchFinish". The reply comes back through that message, refreshes the
 * store on success and then runs the callback. Lookups don't wait for any of this: until a reply
 * succeeds they give what an earlier run stored, or the default.
 */
#include "services/ABTestManager.h"

#include <charconv>

#include "common/CompanySDKInterfaces.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "platform/Platform.h"

ABTestManager* ABTestManager::Instance() { return engine::PersistentInstance<ABTestManager>("ABTestManager"); }

ABTestManager::ABTestManager() {
    OnMessage("OnFetchFinish", [this](const std::string& status) { OnFetchFinish(status); });
}

int64_t ABTestManager::getTimestamp() { return platform::Device().UnixMs(); }

void ABTestManager::Init(int Cid, int IDForProtocol19, std::vector<int> sids,
                         std::map<std::string, std::string> defaults, std::function<void(bool)> onFetchFinishAction) {
    // This must stay a copy, since the same function is moved into the sequence below.
    OnFetchFinishAction = onFetchFinishAction;
    CompanySDKInterfaces::ABTest::Init(Cid, IDForProtocol19);
    Sids = std::move(sids);
    Defaults = std::move(defaults);
    StartSequence(DelayedFetch(std::move(onFetchFinishAction)));
}

// The callback is taken by value so that the sequence owns it during the wait.
engine::Sequence ABTestManager::DelayedFetch(std::function<void(bool)> onFetchFinishAction) {
    co_await engine::Wait(kFetchDelay);
    Fetch(std::move(onFetchFinishAction));
}

void ABTestManager::Fetch(std::function<void(bool)> onFetchFinishAction) {
    engine::Debug::Log("ABTestManager Fectch");
    OnFetchFinishAction = std::move(onFetchFinishAction);
    const int userType = CompanySDKInterfaces::BuySDK::GetUserType();
    const std::string channel = CompanySDKInterfaces::BuySDK::GetChannel();
    CompanySDKInterfaces::ABTest::Fectch(gameObject().name, "OnFetchFinish", Sids, userType, channel);
    // Stamped when the fetch is asked for, so a fetch that fails moves the time too.
    platform::Settings().SetInt(KeyLastFectchTime, static_cast<int>(getTimestamp() / 1000));
}

void ABTestManager::OnFetchFinish(const std::string& status) {
    engine::Debug::Log("ABTestManager OnFetchFinish:" + status);
    const bool success = status == "1";
    if (success) UpdateLocalValues();
    if (OnFetchFinishAction) OnFetchFinishAction(success);
}

// Runs only after a successful fetch, so a failed one leaves the stored values alone. A known key
// that the SDK no longer has loses its stored value, which puts lookups back on the default; keys
// outside Defaults are not copied.
void ABTestManager::UpdateLocalValues() {
    platform::SettingsStore& store = platform::Settings();
    for (const auto& [key, defaultValue] : Defaults) {
        const std::string storeKey = KeyLocalDataPre + key;
        if (CompanySDKInterfaces::ABTest::ContainsKey(key))
            store.SetString(storeKey, CompanySDKInterfaces::ABTest::GetStringCfgValue(key));
        else if (store.HasKey(storeKey))
            store.DeleteKey(storeKey);
    }
}

std::string ABTestManager::GetStringValue(const std::string& key) const {
    const std::string storeKey = KeyLocalDataPre + key;
    if (platform::Settings().HasKey(storeKey)) return platform::Settings().GetString(storeKey);
    auto it = Defaults.find(key);
    return it == Defaults.end() ? std::string() : it->second;
}

int ABTestManager::GetIntValue(const std::string& key) const {
    const std::string text = GetStringValue(key);
    int value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "001" gives 1, but "001a" stops at the letter and
    // gives 0. A caller can't tell that from a real 0.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
    return value;
}
