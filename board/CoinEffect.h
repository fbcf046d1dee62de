// The behaviour of every board piece (coin, cash piece, fruit, super-shake
// piece): its identity and kind, the record it shares with the board store,
// its landing sound, and what happens when a collector takes it.
//
//   GameObject* piece = engine::Instantiate(templates[coinID - 1], nullptr, at, tilt);
//   piece->GetComponent<CoinEffect>()->UpdateCoinID(coinID, rewardID, size);  // joins the store
//
//   // a collector:
//   if (auto* coin = other.gameObject().GetComponent<CoinEffect>(); coin && !coin->IsDied()) {
//       coin->SetDied();
//       coin->TryGetReward();
//       coin->DeleteSelf();
//   }
//
// A new piece takes its identity (a fresh GUID, its kind, value and name in
// the record) and joins the store as soon as its IDs are set, so a save made
// in the same frame already holds it; a restored piece takes its identity
// from its record (CloneData). On its first frame a piece moves under the
// object tagged "CoinsPlayField". Every frame it writes its pose into the
// record, which the store shares, so the store always sees the current pose.
#pragma once

#include <cstdint>
#include <memory>

#include "board/CoinData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class EffectsManager;
class SaveManager;

class CoinEffect : public engine::Component {
public:
    using Effect = CoinData::Effect;

    int32_t coinValue = 1;                   // the piece's value
    Effect typeOfCoin = Effect::RegularCoin;
    bool alreadyOnPlayField = true;          // plays a landing sound on its first contact
    int32_t coinID = 0, rewardID = 0, coinSize = 0;  // mirror of the record's
    std::shared_ptr<CoinData> coinData = std::make_shared<CoinData>();  // this piece's own record
    engine::Ref<EffectsManager> effectsManager;
    engine::Ref<SaveManager> saveManager;
    bool didLand = false;  // the landing sound has played
    bool isDied = false;   // a collector has taken the piece; never credited or removed twice
    int traceIndex = -1;   // its trace in BoardStats while a run keeps them (economy/PieceTrace.h)

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Stores the IDs in the record and the component; a piece without an
    // identity yet takes one and joins the board store.
    void UpdateCoinID(int32_t newCoinID, int32_t newRewardID, int32_t newCoinSize);
    // Copies a stored record's identity and IDs into this piece's record and component.
    void CloneData(const CoinData& cloneData);
    int32_t getValue() const { return coinValue; }
    // Runs the kind's board effect (EffectsManager::runEffect).
    void effect();
    // Credits the piece by its kind (rewards, fruits, super shake).
    void TryGetReward();
    // The credit of a piece of this kind (coinID, rewardID) taken by a
    // collector: a coin's reward queued for the cash-reward service (money
    // users), a fruit collected, a super shake's reward asked for.
    static void Credit(Effect typeOfCoin, int coinID, int rewardID);
    // Takes the piece off the store and the court counters, then RemoveCoin().
    void DeleteSelf();
    // Destroys the piece 0.1 s from now.
    void RemoveCoin();
    bool IsDied() const { return isDied; }
    void SetDied() { isDied = true; }
    // The record's pose from the object's local position and world rotation.
    void updateCoinData();

private:
    // A new piece's identity: kind, value and name into the record, a new GUID.
    void TakeIdentity();
    void FindBoardLinks();
};
