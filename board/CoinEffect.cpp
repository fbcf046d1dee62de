/*
 * Keeps a board piece and its stored record in step, and settles the piece when a collector takes
 * it. The store shares the record, so a write here shows there with no further call. UpdateCoinID
 * gives a new piece its identity at once, CloneData takes one over from a saved record, and Start
 * completes either path. When a piece is taken, SetDied comes first, then any credit, then
 * DeleteSelf.
 */
#include "board/CoinEffect.h"

#include <string>

#include "board/BoardEvents.h"
#include "board/BoardStats.h"
#include "board/CoinManager.h"
#include "board/EffectsManager.h"
#include "board/SaveManager.h"
#include "common/AudioManager.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collision.h"
#include "platform/Guid.h"

namespace {
constexpr float kRemoveDelay = 0.1f;  // seconds a taken piece lingers before it is destroyed

// CoinManager sets sInstance in its Start, so the tag lookup serves pieces that ask before then.
engine::GameObject* PlayField() {
    if (CoinManager* board = CoinManager::sInstance; board && board->coinPlayField) return board->coinPlayField.get();
    return engine::GameObject::FindWithTag("CoinsPlayField");
}
}  // namespace

void CoinEffect::FindBoardLinks() {
    CoinManager* board = CoinManager::sInstance;
    effectsManager = board ? board->effectsManager : nullptr;
    saveManager = board ? board->saveManager : nullptr;
}

// An empty id means the record has no identity yet, and callers run this only then. The pose is
// written too, because a save can come before the first Update.
void CoinEffect::TakeIdentity() {
    CoinData& record = *coinData;
    record.coinValue = coinValue;
    record.typeOfCoin = typeOfCoin;
    record.objectName = gameObject().name;
    record.id = platform::NewGuid();
    updateCoinData();
    // Until the piece moves under the play field on its first frame, its
    // local position is not yet the play field's.
    engine::GameObject* field = PlayField();
    if (field && transform().parent() != &field->transform()) {
        // Only the position is converted; the rotation is recorded in world space either way. With
        // an unrotated, unscaled field at (0, 1, 0), a piece at world (1, 5, 2) is stored as (1,
        // 4, 2).
        const engine::Vector3 p = field->transform().InverseTransformPoint(transform().position());
        record.posX = p.x;
        record.posY = p.y;
        record.posZ = p.z;
    }
}

void CoinEffect::UpdateCoinID(int32_t newCoinID, int32_t newRewardID, int32_t newCoinSize) {
    coinData->coinID = newCoinID;
    coinData->rewardID = newRewardID;
    coinData->coinSize = newCoinSize;
    coinID = newCoinID;
    rewardID = newRewardID;
    coinSize = newCoinSize;
    // The piece is in the store from the moment it is made, so the save of
    // the tap that paid for it holds it.
    if (coinData->id.empty()) {
        // The GUID and pose go into the record before addCoin hands it over. Later calls find the
        // id set and change only the IDs.
        TakeIdentity();
        FindBoardLinks();
        if (saveManager) saveManager->addCoin(coinData);
    }
}

// The pose is not copied, so whoever restores a piece must place the object: the next Update
// overwrites the record's pose from the transform. Value, kind and name reach only the record
// here; Start carries them on to the component and the object.
void CoinEffect::CloneData(const CoinData& cloneData) {
    CoinData& record = *coinData;
    record.id = cloneData.id;
    record.coinValue = cloneData.coinValue;
    record.typeOfCoin = cloneData.typeOfCoin;
    record.objectName = cloneData.objectName;
    record.coinSize = cloneData.coinSize;
    record.rewardID = cloneData.rewardID;
    record.coinID = cloneData.coinID;
    coinID = record.coinID;
    rewardID = record.rewardID;
    coinSize = record.coinSize;
}

void CoinEffect::Start() {
    CoinData& record = *coinData;
    if (record.id.empty()) {
        TakeIdentity();
    } else {
        coinValue = record.coinValue;
        typeOfCoin = record.typeOfCoin;
        gameObject().name = record.objectName;
    }
    // Looked up again, because a piece made before the manager registered got null links.
    FindBoardLinks();
    // A piece taken before its first frame stays taken: its record, gone from
    // the store, is never put back.
    if (isDied) return;
    if (saveManager) saveManager->addCoin(coinData);
    if (engine::GameObject* field = PlayField(); field && transform().parent() != &field->transform())
        transform().SetParent(&field->transform(), true);
}

void CoinEffect::Update() { updateCoinData(); }

void CoinEffect::updateCoinData() {
    CoinData& record = *coinData;
    const engine::Vector3 p = transform().localPosition();
    const engine::Quaternion q = transform().rotation();
    record.posX = p.x;
    record.posY = p.y;
    record.posZ = p.z;
    record.rotX = q.x;
    record.rotY = q.y;
    record.rotZ = q.z;
    record.rotW = q.w;
}

void CoinEffect::OnCollisionEnter(const engine::Collision& collision) {
    if (didLand || !alreadyOnPlayField) return;
    const engine::GameObject& other = *collision.gameObject;
    // A contact with anything else returns before didLand is set, so the landing sound is still to
    // come.
    if (!other.CompareTag("PushBar") && !other.CompareTag("Floor") && !other.CompareTag("MyCoin")) return;
    // Range leaves out its upper bound for integers, so the names run from coins_drop_1 to
    // coins_drop_4.
    if (typeOfCoin == Effect::SuperShake)
        AudioManager::PlaySoundStatic("hit");
    else
        AudioManager::PlaySoundStatic("coins_drop_" + std::to_string(engine::Random::Range(1, 5)));
    didLand = true;
}

void CoinEffect::effect() {
    if (effectsManager) effectsManager->runEffect(static_cast<int>(typeOfCoin), coinValue);
}

void CoinEffect::TryGetReward() { Credit(typeOfCoin, coinID, rewardID); }

// Works from its arguments alone, which hide the members of the same names, so no live piece is
// needed.
void CoinEffect::Credit(Effect typeOfCoin, int coinID, int rewardID) {
    CoinCtrl* coins = CoinCtrl::sInstance;
    CoinManager* board = CoinManager::sInstance;
    switch (typeOfCoin) {
        case Effect::RegularCoin: {
            if (!coins || !coins->CreditReward(rewardID)) return;
            BoardStats::Get().rewardsQueued += 1;
            // Reward IDs count from 1: with 8 pools, ID 8 reads entry 7, while ID 9 stops here,
            // already credited and counted but without a HUD event.
            if (rewardID > static_cast<int>(DataMgr::s_RewardPoolList.size())) return;
            const CRewardPool& pool = DataMgr::s_RewardPoolList[static_cast<size_t>(rewardID - 1)];
            // The floating gain on the HUD and the money panel's fly effect.
            BoardEvents::RewardPieceCollected.Invoke(pool.m_RewardType, pool.m_Value);
            return;
        }
        case Effect::Fruit: {
            if (board) board->ShowSweetAni();
            // Undoes the spawner's offset: coin ID 15 is fruit 6.
            const int fruit = coinID - CoinCtrl::kFruitCoinOffset;
            if (coins) coins->LockFruit(fruit);
            BoardStats::Get().fruitsCollected += 1;
            AudioManager::PlaySoundStatic("cheering");
            Log::print("LockFruit", fruit);
            return;
        }
        case Effect::SuperShake:
            BoardEvents::SuperShakeCollected.Invoke();
            return;
        default: return;
    }
}

// The store and CoinCtrl let go of the piece at once, while the object lives on for kRemoveDelay.
// During that time isDied is what keeps collectors from taking it again.
void CoinEffect::DeleteSelf() {
    if (!saveManager)
        Log::print("Error11");
    else
        saveManager->Remove(*coinData);
    if (CoinCtrl* coins = CoinCtrl::sInstance) coins->ReleasePiece(coinData->coinID, coinData->rewardID);
    RemoveCoin();
}

void CoinEffect::RemoveCoin() { engine::Destroy(&gameObject(), kRemoveDelay); }
