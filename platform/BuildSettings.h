// The build's ids, keys, secrets, links and addresses: never in the source,
// always supplied by whoever builds or runs the game. They come from a JSON
// settings file (one object of string values) and from the environment,
// where TILT_TOWER_<KEY> (the key in upper case, e.g. TILT_TOWER_PRO_KEY or
// TILT_TOWER_POLICYLINK) overrides the file.
//
//   platform::BuildSettings settings = platform::BuildSettings::Load(
//       platform::BuildSettings::DefaultFile(dataDir));
//   const std::string& key = settings.Get("AD_SDK_KEY");   // empty when not supplied
//
// Values are never logged. A file that is missing is no error; a file that
// cannot be read or is not such an object gives one warning naming the path
// (and at most a key, never a value) and supplies nothing; the environment
// still applies. build-settings.example.json at the top of the source tree
// lists every key.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BuildSettings {
public:
    static constexpr std::string_view kFileName = "build-settings.json";

    // Every key the game reads.
    static const std::vector<std::string>& KnownKeys();
    // build-settings.json in the data directory.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

    // The file's values, then the environment's for every known key and every
    // key of the file.
    static BuildSettings Load(const std::filesystem::path& file);

    // The value, or the empty text when it was not supplied.
    const std::string& Get(std::string_view key) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
