// The sandbox's company SDK: the statistics, A/B, install-attribution, mail,
// process-daemon and recommend-dialog Java classes.
//
// - Every statistics upload (protocols 19, 101, 103, 105) and attribution
//   event is appended to the StatsLog, stamped with the device clock.
// - The attribution module reports the user type and channel of the settings.
// - An A/B fetch answers "1" (or "0" when offline) to the reply object after
//   the reply delay; the values it makes readable are the settings' abValues.
// - Mail is handed to the desktop's mail handler as a mailto: link, every
//   part percent-encoded: the text is data, never a command.
//
//   CompanySdkSandbox company(settings, replies, StatsLog(dataDir / StatsLog::kFileName));
//   company.Register(bridge);
#pragma once

#include <map>
#include <string>

#include "sandbox/StatsLog.h"

namespace sandbox {

class ReplyQueue;
class SandboxJavaBridge;
struct SandboxSettings;

class CompanySdkSandbox {
public:
    static constexpr const char* kStatisticsClass = "com.kx4.companysdk.statistic.KX4StatisticsManager";
    static constexpr const char* kABTestClass = "com.kx4.companysdk.abtest.KX4ABTestManager";
    static constexpr const char* kBuySDKClass = "com.kx4.companysdk.buysdk.KX4BuySDKManager";
    static constexpr const char* kUtilClass = "com.kx4.util.Util";
    static constexpr const char* kDaemonClass = "com.kx4.company.kx4processdaemon.MainService";
    static constexpr const char* kRecommendClass = "com.kx4.company.recommenddialog.RecommenDialog";

    CompanySdkSandbox(SandboxSettings& settings, ReplyQueue& replies, StatsLog log)
        : settings_(settings), replies_(replies), log_(std::move(log)) {}

    void Register(SandboxJavaBridge& bridge);

    const StatsLog& log() const { return log_; }
    bool attributionInitialised() const { return buyInitialised_; }

    // A mailto: link for a mail to `address`; every part percent-encoded.
    static std::string MailtoLink(const std::string& address, const std::string& subject, const std::string& body);

private:
    void Record(std::string protocol, std::optional<int> functionId, std::string event,
                std::vector<StatsEvent::Field> fields);

    SandboxSettings& settings_;
    ReplyQueue& replies_;
    StatsLog log_;
    bool buyInitialised_ = false;
    bool fetched_ = false;                       // a fetch has succeeded
    std::map<std::string, std::string> config_;  // the values of the last successful fetch
};

}  // namespace sandbox
