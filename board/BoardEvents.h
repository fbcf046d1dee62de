// What the board tells the HUD and the panels above it, and the questions it
// asks them. The board raises these where it needs the view; views subscribe
// while they live, so with no HUD the board plays on unseen.
//
//   slotMayStart_ = BoardEvents::SlotMayStart.Subscribe([this] { StartLHJGame(); });
//   panelOpen_ = BoardEvents::AskPanelOpen.Subscribe([this](bool& open) { open = open || IsShowedPanel(); });
//
// A question is an event with a bool answer that starts false: each listener
// may set it, so an unanswered question reads false.
#pragma once

#include <string>

#include "engine/Event.h"

struct BoardEvents {
    // The board is free again (it started, prize pieces all popped, a court
    // clear ended): a waiting slot chance may be played.
    static engine::ProcessEvent<> SlotMayStart;
    // A tap reached the board (a coin dropped or the player was routed to a coin source).
    static engine::ProcessEvent<> BoardTapped;
    // The board slot machine's reels stopped on the jackpot (three sevens):
    // the court clear follows when the prize is granted a second later.
    static engine::ProcessEvent<> JackpotShown;
    // A court clear began (a jackpot, or one resumed after a restart): the
    // pusher sweeps the court; it ends with the level-up's court reset.
    static engine::ProcessEvent<> CourtClearBegan;
    // A piece fell into the collect box: it earns one slot chance.
    static engine::ProcessEvent<> PieceInCollectBox;
    // While prize pieces pop: their kind (1 cash, 2 coins) and how many are
    // still to pop; 0 when that kind is done.
    static engine::ProcessEvent<int, int> PrizePiecesLeft;
    // A reward piece was credited: its pool's reward type (1 cash) and value.
    static engine::ProcessEvent<int, float> RewardPieceCollected;
    // A super-shake piece was collected: its reward opens.
    static engine::ProcessEvent<> SuperShakeCollected;
    // The board slot machine shows a prize (a timed shop offer may follow).
    static engine::ProcessEvent<> SlotRewardShown;
    // The sixth slot play of the player's life ended: the rating prompt shows.
    static engine::ProcessEvent<> RatingPromptDue;
    // A tap with an empty balance routes the player to a coin source.
    static engine::ProcessEvent<> BuyCoinPanelWanted;
    static engine::ProcessEvent<> LDRecommendPanelWanted;
    static engine::ProcessEvent<int> RandomShopOfferWanted;  // the offer type
    static engine::ProcessEvent<const std::string&> MessageWanted;  // a one-line message for the player

    // Is a panel open that blocks taps on the board?
    static engine::ProcessEvent<bool&> AskPanelOpen;
    // May the lucky draw be recommended now?
    static engine::ProcessEvent<bool&> AskLDRecommend;

    // The answer to a question: false unless a listener says true.
    static bool Ask(const engine::Event<bool&>& question) {
        bool answer = false;
        question.Invoke(answer);
        return answer;
    }
};
