// The build's fixed settings. Switches, ids and the game's name are constants;
// keys, secrets, links, the contact address and the store id are settings of
// the build (platform::BuildSettings: build-settings.json or TILT_TOWER_<KEY>),
// empty unless supplied and never logged.
//
//   CompanySDKInterfaces::BuySDK::Init(..., GlobalConfig::PRO_KEY(), GlobalConfig::ACCESS_KEY(), ...);
#pragma once

#include <string>

class GlobalConfig {
public:
    static constexpr bool IS_EDITOR = false;
    static constexpr bool IS_RELEASE = true;
    static constexpr bool IS_Force_Money_User = false;
    static constexpr bool IS_OPEN_MY_LOG = false;
    static constexpr bool IS_OPEN_MAIN_LOG = false;
    static constexpr bool IS_IPHONE = false;

    static constexpr int CID = 526;           // the game's id with the company services
    static constexpr int DATA_CHANNEL = 518;  // data channel of the cash-reward bridge
    static constexpr int ID_105 = 598;        // function id of statistics protocol 105
    static constexpr int ID_45 = 2338;        // function id of the install-attribution SDK
    static constexpr int ID_101 = 2339;       // function id of statistics protocol 101
    static constexpr int ID_103 = 2340;       // function id stamped on every protocol-103 event

    static constexpr const char* gameName = "Tilt Tower";

    // Settings of the build.
    static const std::string& PRO_KEY();
    static const std::string& ACCESS_KEY();
    static const std::string& WINDFALL_KEY();
    static const std::string& WINDFALL_SECRET();
    static const std::string& policyLink();
    static const std::string& termsUseLink();
    static const std::string& contactEmail();
    static const std::string& storeLink();  // the game's page in the store (the rating prompt's 5 stars)
    static const std::string& packName();
    static const std::string& APP_ID();
};
