// The company's utility Java class: the contact mail, vibration and the
// screen size. Mail texts are passed to the Java side as data.
//
//   KX4Util::sendEmailWithCustomCommonInfo(GlobalConfig::contactEmail(), subject, {"Game: Tilt Tower"},
//                                          suggestion, info);
#pragma once

#include <string>
#include <utility>
#include <vector>

class KX4Util {
public:
    static constexpr const char* AndroidClassName = "com.kx4.util.Util";

    // Each entry of additionalInfos followed by "\n", joined.
    static std::string JoinInfos(const std::vector<std::string>& additionalInfos);

    static void sendEmailWithCustomCommonInfo(const std::string& address, const std::string& subject,
                                              const std::vector<std::string>& additionalInfos,
                                              const std::string& suggestionText, const std::string& infoText);
    static void sendEmailWithCommonInfo(const std::string& address, const std::string& subject,
                                        const std::vector<std::string>& additionalInfos);
    static void Vibrator(int milliseconds);
    // Width and height in pixels.
    static std::pair<int, int> GetScreenSize();
    static std::pair<int, int> GetScreenSizeForAds();
};
