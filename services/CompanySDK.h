// The company SDK's persistent component: it settles whether this is the
// player's first run on the device and uploads protocol 19 at start and then
// whenever eight hours have passed since the last upload (checked every 60 s
// after the first 16 s), for as long as the game runs.
//
//   CompanySDK::Instance()->Init(false);   // made on first use, survives scene loads
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

class CompanySDK : public engine::Component {
public:
    static constexpr const char* KeyIsNewUser = "CompanySDK.IsNewUser";            // int: 1 or absent = first run
    static constexpr const char* KeyLastUpload19Time = "CompanySDK.LastUpload19Time";  // int, Unix seconds
    static constexpr const char* KeyAppVersion = "CompanySDK.AppVersion";          // declared, not used
    static constexpr int kUpload19Interval = 28800;  // seconds between protocol-19 uploads
    static constexpr double kFirstCheckDelay = 16;   // seconds from Init to the loop's first check
    static constexpr double kCheckInterval = 60;     // seconds between checks

    // The single component, on a persistent object named "CompanySDK".
    static CompanySDK* Instance();

    bool IsNewUser = true;
    bool IsOldUserWithoutCompanySDK = false;
    std::string Channel = "200";

    void Init(bool isOldUserWithoutCompanySDK);
    void InitIsNewUser();
    void Upload19Statistics();
    // Unix milliseconds of the device clock.
    static int64_t getTimestamp();


private:
    engine::Sequence Upload19Loop();
};
