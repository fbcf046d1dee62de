// The bootstrap: the one object that lives for the whole run, and the
// process-wide facts many parts ask for (money user, A/B plan) with the
// protocol-103 statistics entry point.
//
//   if (GameMain::IsMoneyModel()) ...
//   GameMain::Upload103("push_lv", "", "", std::to_string(level));
#pragma once

#include <string>

#include "engine/Component.h"

class GameMain : public engine::Component {
public:
    static GameMain* s_Instance;
    static bool IsMoneyUser;  // decided at each launch, never stored

    static bool IsMoneyModel() { return IsMoneyUser; }
    // "ABplan" (read with default 1) is 2.
    static bool IsABPlanB();
    // One protocol-103 statistics event; empty text for fields that carry nothing.
    static void Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tabId);

    void OnDestroy() override;
};
