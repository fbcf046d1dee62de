/*
 * Builds the settings map in two layers. Load takes the file's values from ReadFile, then lets
 * environment variables replace or add to them. ReadFile returns either the whole file's values or
 * an empty map, so a faulty file never supplies half its settings. Get and Has then look only at
 * the merged map.
 */
#include "platform/BuildSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/Debug.h"
#include "platform/Json.h"

namespace platform {

namespace {

std::string EnvironmentName(std::string_view key) {
    std::string name = "TILT_TOWER_";
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The file's values; warns (naming the path, never a value) and gives
// nothing when the file is there but unusable.
std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& file) {
    // With an error code the file system calls report failure instead of throwing; a failed
    // existence check counts as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string prefix = "build settings file " + file.string();

    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some systems, so the file type is tested as
    // well.
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        engine::Debug::LogWarning(prefix + " cannot be read; ignoring it");
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    JsonParseError error;
    const std::optional<JsonValue> root = ParseJson(text, &error);
    if (!root) {
        // The parser's reason may quote the text, which may hold a secret.
        engine::Debug::LogWarning(prefix + " is not valid JSON (line " + std::to_string(error.line) + ", column " +
                                  std::to_string(error.column) + "); ignoring it");
        return {};
    }
    if (!root->IsObject()) {
        engine::Debug::LogWarning(prefix + " is not a JSON object; ignoring it");
        return {};
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const std::string& key : root->Keys()) {
        const JsonValue value = *root->Get(key);
        if (!value.IsString()) {
            engine::Debug::LogWarning(prefix + ": the value of " + key + " is not a string; ignoring the file");
            // Returning here also discards the values gathered so far.
            return {};
        }
        values[key] = value.Text();
    }
    return values;
}

}  // namespace

const std::vector<std::string>& BuildSettings::KnownKeys() {
    static const std::vector<std::string> kKeys = {
        "PRO_KEY",      "ACCESS_KEY",    "WINDFALL_KEY",       "WINDFALL_SECRET", "AD_SDK_KEY",
        "AD_REWARDVIDEO_ID", "AD_INTERSTITIAL_ID", "AD_BANNER_ID", "policyLink",  "termsUseLink",
        "contactEmail", "storeLink",     "packName",           "APP_ID",
    };
    return kKeys;
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    BuildSettings settings;
    settings.values_ = ReadFile(file);
    // A copy, extended with the file's own keys so the environment can override those too. A key
    // in both lists is handled twice with the same result.
    std::vector<std::string> keys = KnownKeys();
    for (const auto& [key, value] : settings.values_) keys.push_back(key);
    // A variable that is set but empty still counts: it replaces the file's value with empty text,
    // and Has then reports the key as present.
    for (const std::string& key : keys)
        if (const char* fromEnvironment = std::getenv(EnvironmentName(key).c_str()))
            settings.values_[key] = fromEnvironment;
    return settings;
}

const std::string& BuildSettings::Get(std::string_view key) const {
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const std::string kEmpty;
    auto it = values_.find(key);
    return it == values_.end() ? kEmpty : it->second;
}

}  // namespace platform
