/*
 * Holds one process-wide set of service pointers and hands them out as references. Install copies
 * the whole struct over the old one, so a service left out becomes null instead of keeping its
 * former pointer.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

Services& Installed() {
    // Built on first use, so a call made while other static objects are being constructed still
    // finds it.
    static Services services;
    return services;
}

template <class T>
T& Require(T* service, const char* name) {
    if (!service) {
        std::fprintf(stderr, "fatal: the platform service %s is used but was never installed (platform::Install)\n",
                     name);
        std::abort();
    }
    return *service;
}

}  // namespace

void Install(const Services& services) { Installed() = services; }

void Uninstall() { Installed() = Services(); }

const Services& Current() { return Installed(); }

SettingsStore& Settings() { return Require(Installed().settings, "settings"); }
Clock& Trusted() { return Require(Installed().trustedClock, "trustedClock"); }
Clock& Device() { return Require(Installed().deviceClock, "deviceClock"); }
const Resources& ContentResources() { return Require(Installed().resources, "resources"); }
JavaBridge& Java() { return Require(Installed().javaBridge, "javaBridge"); }
AdMediationSdk& Ads() { return Require(Installed().adSdk, "adSdk"); }
PurchaseStore& Purchases() { return Require(Installed().purchases, "purchases"); }
const BuildSettings& Build() { return Require(Installed().buildSettings, "buildSettings"); }

const std::filesystem::path& DataDir() {
    // An empty path means not installed. The null passed here makes Require abort, so the return
    // is reached only with a path set.
    if (Installed().dataDir.empty()) Require<const std::filesystem::path>(nullptr, "dataDir");
    return Installed().dataDir;
}

}  // namespace platform
