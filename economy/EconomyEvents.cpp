/*
 * Defines the one process-wide object behind each declared event, so that code raising an event
 * and code subscribing to it meet at the same object.
 */
#include "economy/EconomyEvents.h"

engine::ProcessEvent<> EconomyEvents::BalanceChanged;
engine::ProcessEvent<> EconomyEvents::SlotChancesChanged;
engine::ProcessEvent<> EconomyEvents::ClearCourtWon;
engine::ProcessEvent<> EconomyEvents::PopPrizes;
engine::ProcessEvent<int> EconomyEvents::FruitWon;
engine::ProcessEvent<> EconomyEvents::SuperShakeWon;
engine::ProcessEvent<> EconomyEvents::RewardQueued;
engine::ProcessEvent<int> EconomyEvents::LevelRaised;
engine::ProcessEvent<> EconomyEvents::CourtReset;

