/*
 * Keeps the money-user flag in memory, cleared by the reset hook, and rereads the plan on each
 * call.
 */
#include "common/GameFlags.h"

#include "engine/ProcessReset.h"
#include "platform/Platform.h"

bool GameFlags::IsMoneyUser = false;
engine::ProcessEvent<> GameFlags::UserTypeChanged;

namespace {
engine::ProcessReset resetGameFlags([] { GameFlags::IsMoneyUser = false; });
}  // namespace

bool GameFlags::IsABPlanB() { return platform::Settings().GetInt(KeyABplan, 1) == 2; }
