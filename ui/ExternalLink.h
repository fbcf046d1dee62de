// Opening a link of the build settings (privacy policy, terms of use, the
// store page) with the platform's URL opener. A link the build does not set
// opens nothing; one warning names the setting.
//
//   OpenBuildLink(GlobalConfig::policyLink(), "policyLink");
#pragma once

#include <string>
#include <string_view>

// True when the link was handed to the opener.
bool OpenBuildLink(const std::string& link, std::string_view setting);
