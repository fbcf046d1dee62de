// How the desktop sandbox behaves: who the player is to the attribution
// module, what the A/B module answers, whether the cash-reward service is
// reachable, and how the ad network fills. Read from sandbox.json in the data
// directory, then from the file given with --sandbox (its keys win):
//
//   sandbox::SandboxSettings s = sandbox::SandboxSettings::Load(dataDir / "sandbox.json", flagFile);
//
// Every key is optional; sandbox/README.md lists them. A file that is missing
// is no error (the --sandbox file must exist); a file that is not a JSON
// object, an unknown key or a value of the wrong type throws
// SandboxSettingsError, one line naming the file and the key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
class JsonValue;
}

namespace sandbox {

class SandboxSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SandboxSettings {
    static constexpr const char* kFileName = "sandbox.json";

    // Company SDK.
    int userType = 3;                    // attribution user type; 8 and -1 make a common player
    std::string channel = "sandbox";     // attribution channel
    std::map<std::string, std::string> abValues;  // A/B configuration; a key left out is absent
    double replyDelay = 0.2;             // seconds before an A/B or cash-service reply

    // Cash-reward service.
    bool online = true;    // false: every request of the cash service and the A/B module fails
    bool ready = true;     // the cash service's readiness answer
    std::string country = "US";
    std::string currencyFlag = "$";
    float dollarRate = 1;      // units of the player's currency per US dollar
    float scale = 1;
    float localCurrency = 1;

    // Ad network.
    double adFillRate = 1;     // chance, 0..1, that a load succeeds
    double adLoadDelay = 2;    // seconds from a load request to its result
    double adDuration = 5;     // seconds an ad plays before it can pay or be skipped
    uint64_t adSeed = 1;       // seed of the fill draws

    // Store.
    std::string purchase = "ask";  // "ask", "approve", "decline" or "fail" (StoreSandbox)

    // Settings from `dataDirFile` (when it exists) and then `overrideFile`
    // (when given; it must exist).
    static SandboxSettings Load(const std::filesystem::path& dataDirFile,
                                const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
    // Applies the keys of one JSON object text; `source` names it in errors.
    void Apply(const std::string& jsonText, const std::string& source);
    // Every setting as one JSON object, as Apply reads it back.
    std::string Json() const;
    // Writes Json() to `file`; throws SandboxSettingsError naming it when it cannot.
    void Save(const std::filesystem::path& file) const;
};

}  // namespace sandbox
