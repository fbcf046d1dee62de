// The company SDK's Java classes, one operation per Java method.
#pragma once

#include <string>

class CompanySDKInterfaces {
public:
    // The install-attribution module.
    class BuySDK {
    public:
        // An attribution event; the game passes empty name and value.
        static void AFStaitistic(const std::string& name, const std::string& value, const std::string& eventType);
    };
};
