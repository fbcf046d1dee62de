// The company's background-process switch (not called by the game).
//
//   KX4ProcessDaemonInterfaces::SetFunction("push", true);
#pragma once

#include <string>

class KX4ProcessDaemonInterfaces {
public:
    static constexpr const char* className = "com.kx4.company.kx4processdaemon.MainService";
    static void SetFunction(const std::string& key, bool enable);
};
