#include "shell/GameMain.h"

#include "engine/ProcessReset.h"
#include "platform/Platform.h"
#include "shell/Log.h"

GameMain* GameMain::s_Instance = nullptr;
bool GameMain::IsMoneyUser = false;

namespace {
engine::ProcessReset resetGameMain([] {
    GameMain::s_Instance = nullptr;
    GameMain::IsMoneyUser = false;
});
}

bool GameMain::IsABPlanB() { return platform::Settings().GetInt("ABplan", 1) == 2; }

void GameMain::Upload103(const std::string& operationCode, const std::string& statisticsObject,
                         const std::string& entrance, const std::string& tabId) {
    // Until the company SDK bridge is connected the event goes to the log.
    Log::print("upload103", operationCode, statisticsObject, entrance, tabId);
}

void GameMain::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}
