/*
 * Defines the board's static events, one object for each declaration in the header, so that
 * whoever raises an event and whoever subscribes to it reach the same one. The argument types must
 * match the header's, and a new event needs a line in both places.
 */
#include "board/BoardEvents.h"

engine::ProcessEvent<> BoardEvents::SlotMayStart;
engine::ProcessEvent<> BoardEvents::PieceInCollectBox;
engine::ProcessEvent<int, int> BoardEvents::PrizePiecesLeft;
engine::ProcessEvent<int, float> BoardEvents::RewardPieceCollected;
engine::ProcessEvent<> BoardEvents::SuperShakeCollected;
engine::ProcessEvent<> BoardEvents::SlotRewardShown;
engine::ProcessEvent<> BoardEvents::RatingPromptDue;
engine::ProcessEvent<> BoardEvents::BuyCoinPanelWanted;
engine::ProcessEvent<> BoardEvents::LDRecommendPanelWanted;
engine::ProcessEvent<int> BoardEvents::RandomShopOfferWanted;
engine::ProcessEvent<const std::string&> BoardEvents::MessageWanted;
engine::ProcessEvent<> BoardEvents::BoardTapped;
engine::ProcessEvent<> BoardEvents::JackpotShown;
engine::ProcessEvent<> BoardEvents::CourtClearBegan;
engine::ProcessEvent<bool&> BoardEvents::AskPanelOpen;
engine::ProcessEvent<bool&> BoardEvents::AskLDRecommend;

