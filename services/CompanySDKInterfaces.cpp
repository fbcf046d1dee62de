#include "services/CompanySDKInterfaces.h"

#include "shell/Log.h"

void CompanySDKInterfaces::BuySDK::AFStaitistic(const std::string& name, const std::string& value,
                                                 const std::string& eventType) {
    // Until the Java bridge is connected the event goes to the log.
    Log::print("afStaitistic", name, value, eventType);
}
