// Remote configuration values (A/B test values): fetched once per run from
// the company SDK's A/B module 3 s after Init, the values of the known keys
// copied into the settings store, and lookups answered from the store with a
// default per key.
//
//   ABTestManager::Instance()->Init(GlobalConfig::CID, GlobalConfig::ID_105, {724},
//                                   {{"difficulty_number", "001a"}}, [](bool ok) { ... });
//   std::string value = ABTestManager::Instance()->GetStringValue("difficulty_number");
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

class ABTestManager : public engine::Component {
public:
    static constexpr const char* KeyLastFectchTime = "CompanySDK.LastFectchTime";  // int, Unix seconds
    static constexpr const char* KeyLocalDataPre = "GameKX4RemoteConfig.LocalData.";
    static constexpr double kFetchDelay = 3;  // seconds from Init to the fetch

    // The single component, on a persistent object named "ABTestManager"
    // (the address of the fetch reply).
    static ABTestManager* Instance();

    std::vector<int> Sids;                        // experiment ids to fetch
    std::map<std::string, std::string> Defaults;  // the known keys and their defaults
    std::function<void(bool)> OnFetchFinishAction;

    void Init(int Cid, int IDForProtocol19, std::vector<int> sids, std::map<std::string, std::string> defaults,
              std::function<void(bool)> onFetchFinishAction);
    void Fetch(std::function<void(bool)> onFetchFinishAction);
    // The named message with the fetch result; "1" is success.
    void OnFetchFinish(const std::string& status);

    // The cached value, or the key's default (empty for a key without one).
    std::string GetStringValue(const std::string& key) const;
    // The same text as a decimal int; 0 when it is not one.
    int GetIntValue(const std::string& key) const;
    static int64_t getTimestamp();

    ABTestManager();

private:
    engine::Sequence DelayedFetch(std::function<void(bool)> onFetchFinishAction);
    void UpdateLocalValues();
};
