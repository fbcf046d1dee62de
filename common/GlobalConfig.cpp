/*
 * Looks up each build setting by name at the moment of the call and hands the text on by
 * reference. The lookup key repeats the accessor's name as a plain string, so renaming an accessor
 * here does not rename the setting that the build has to supply.
 */
#include "common/GlobalConfig.h"

#include "platform/Platform.h"

const std::string& GlobalConfig::PRO_KEY() { return platform::Build().Get("PRO_KEY"); }
const std::string& GlobalConfig::ACCESS_KEY() { return platform::Build().Get("ACCESS_KEY"); }
const std::string& GlobalConfig::WINDFALL_KEY() { return platform::Build().Get("WINDFALL_KEY"); }
const std::string& GlobalConfig::WINDFALL_SECRET() { return platform::Build().Get("WINDFALL_SECRET"); }
const std::string& GlobalConfig::policyLink() { return platform::Build().Get("policyLink"); }
const std::string& GlobalConfig::termsUseLink() { return platform::Build().Get("termsUseLink"); }
const std::string& GlobalConfig::contactEmail() { return platform::Build().Get("contactEmail"); }
const std::string& GlobalConfig::storeLink() { return platform::Build().Get("storeLink"); }
const std::string& GlobalConfig::packName() { return platform::Build().Get("packName"); }
const std::string& GlobalConfig::APP_ID() { return platform::Build().Get("APP_ID"); }
