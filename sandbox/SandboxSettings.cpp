/*
 * Turns JSON text into typed settings and back. Load starts from the struct's defaults and sends
 * one or two files through ReadFile to Apply, which finds a setter by key name in a table; the
 * setter checks the value and assigns it, or ends in Fail. An absent key leaves its member as it
 * was, which is how a second file overrides the first key by key. Json writes the same key names,
 * so a new setting needs an entry in both the table and the writer.
 */
#include "sandbox/SandboxSettings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonWriter.h"

namespace sandbox {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SandboxSettingsError("cannot read sandbox settings " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Marked noreturn because callers dereference an optional right after a check that ends here.
[[noreturn]] void Fail(const std::string& source, const std::string& key, const std::string& what) {
    throw SandboxSettingsError("sandbox settings " + source + ": \"" + key + "\" " + what);
}

}  // namespace

// Keys are applied one after another, so when a later one throws, those before it have already
// changed this object. In Load the throw discards the local copy with them.
void SandboxSettings::Apply(const std::string& jsonText, const std::string& source) {
    platform::JsonParseError error;
    std::optional<platform::JsonValue> root = platform::ParseJson(jsonText, &error);
    if (!root) throw SandboxSettingsError("sandbox settings " + source + ": " + error.Text());
    if (!root->IsObject()) throw SandboxSettingsError("sandbox settings " + source + ": not a JSON object");

    // The value is narrowed to float before the range check. Both ends are allowed: for adFillRate
    // 1 passes and 1.5 fails.
    auto number = [&](const std::string& key, const platform::JsonValue& v, double min, double max) {
        std::optional<float> f = v.IsNumber() ? v.AsFloat() : std::nullopt;
        if (!f || *f < min || *f > max)
            Fail(source, key, "must be a number from " + std::to_string(min) + " to " + std::to_string(max));
        return static_cast<double>(*f);
    };
    auto text = [&](const std::string& key, const platform::JsonValue& v) {
        if (!v.IsString()) Fail(source, key, "must be a string");
        return v.Text();
    };
    auto flag = [&](const std::string& key, const platform::JsonValue& v) {
        if (!v.IsBool()) Fail(source, key, "must be true or false");
        return v.Text() == "true";
    };
    auto positive = [&](const std::string& key, const platform::JsonValue& v) {
        // The range includes 0, so number lets it through and the test below refuses it: -1 gets
        // the range message, 0 the other one.
        double d = number(key, v, 0, 1e9);
        if (d <= 0) Fail(source, key, "must be greater than 0");
        return static_cast<float>(d);
    };

    using Setter = std::function<void(const std::string&, const platform::JsonValue&)>;
    const std::vector<std::pair<std::string, Setter>> setters = {
        {"userType", [&](auto& k, auto& v) {
             std::optional<int> i = v.IsNumber() ? v.AsInt() : std::nullopt;
             if (!i) Fail(source, k, "must be a whole number");
             userType = *i;
         }},
        {"channel", [&](auto& k, auto& v) { channel = text(k, v); }},
        {"abValues", [&](auto& k, auto& v) {
             if (!v.IsObject()) Fail(source, k, "must be an object of string values");
             // The map is replaced, not merged: with a and b from the first file, an override that
             // holds just b leaves b alone in the map. A bad entry is reported under a dotted key
             // such as abValues.b.
             abValues.clear();
             for (const std::string& name : v.Keys()) abValues[name] = text(k + "." + name, *v.Get(name));
         }},
        {"replyDelay", [&](auto& k, auto& v) { replyDelay = number(k, v, 0, 3600); }},
        {"online", [&](auto& k, auto& v) { online = flag(k, v); }},
        {"ready", [&](auto& k, auto& v) { ready = flag(k, v); }},
        {"country", [&](auto& k, auto& v) { country = text(k, v); }},
        {"currencyFlag", [&](auto& k, auto& v) { currencyFlag = text(k, v); }},
        {"dollarRate", [&](auto& k, auto& v) { dollarRate = positive(k, v); }},
        {"scale", [&](auto& k, auto& v) { scale = positive(k, v); }},
        {"localCurrency", [&](auto& k, auto& v) { localCurrency = positive(k, v); }},
        {"adFillRate", [&](auto& k, auto& v) { adFillRate = number(k, v, 0, 1); }},
        {"adLoadDelay", [&](auto& k, auto& v) { adLoadDelay = number(k, v, 0, 3600); }},
        {"adDuration", [&](auto& k, auto& v) { adDuration = number(k, v, 0, 3600); }},
        {"adSeed", [&](auto& k, auto& v) {
             // Read as a 64-bit integer and not through number, whose float would round a seed
             // such as 16777217 to 16777216.
             std::optional<int64_t> i = v.IsNumber() ? v.AsInt64() : std::nullopt;
             if (!i || *i < 0) Fail(source, k, "must be a whole number of 0 or more");
             adSeed = static_cast<uint64_t>(*i);
         }},
        {"purchase", [&](auto& k, auto& v) {
             const std::string mode = text(k, v);
             if (mode != "ask" && mode != "approve" && mode != "decline" && mode != "fail")
                 Fail(source, k, "must be \"ask\", \"approve\", \"decline\" or \"fail\"");
             purchase = mode;
         }},
    };
    for (const std::string& key : root->Keys()) {
        auto it = std::find_if(setters.begin(), setters.end(), [&](const auto& s) { return s.first == key; });
        if (it == setters.end()) Fail(source, key, "is not a sandbox setting (see sandbox/README.md)");
        it->second(key, *root->Get(key));
    }
}

SandboxSettings SandboxSettings::Load(const std::filesystem::path& dataDirFile,
                                      const std::optional<std::filesystem::path>& overrideFile) {
    SandboxSettings settings;
    std::error_code ec;
    // The error_code overload keeps exists from throwing; a path that cannot be examined counts as
    // absent. The override has no such test, so a missing one throws in ReadFile.
    if (std::filesystem::exists(dataDirFile, ec)) settings.Apply(ReadFile(dataDirFile), dataDirFile.string());
    if (overrideFile) settings.Apply(ReadFile(*overrideFile), overrideFile->string());
    return settings;
}

std::string SandboxSettings::Json() const {
    platform::JsonWriter w(platform::JsonWriter::Style::Pretty);
    w.BeginObject();
    w.Key("userType").Int(userType);
    w.Key("channel").String(channel);
    w.Key("abValues").BeginObject();
    for (const auto& [key, value] : abValues) w.Key(key).String(value);
    w.EndObject();
    w.Key("replyDelay").Double(replyDelay);
    w.Key("online").Bool(online);
    w.Key("ready").Bool(ready);
    w.Key("country").String(country);
    w.Key("currencyFlag").String(currencyFlag);
    w.Key("dollarRate").Float(dollarRate);
    w.Key("scale").Float(scale);
    w.Key("localCurrency").Float(localCurrency);
    w.Key("adFillRate").Double(adFillRate);
    w.Key("adLoadDelay").Double(adLoadDelay);
    w.Key("adDuration").Double(adDuration);
    // Apply accepts seeds from 0 to the largest int64_t, and for those the cast keeps the number.
    w.Key("adSeed").Int(static_cast<int64_t>(adSeed));
    w.Key("purchase").String(purchase);
    w.EndObject();
    return w.Text() + "\n";
}

void SandboxSettings::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Json();
    // Closing flushes the buffered text, so the check after it also catches a write that fails
    // late, as on a full disk.
    out.close();
    if (!out) throw SandboxSettingsError("cannot write sandbox settings " + file.string());
}

}  // namespace sandbox
