/*
 * Turns a collider that enters the box volume into one credit; the static CreditPiece does the
 * work, so CollectBoxCtrl shares it and learns from the result whether a piece was paid.
 */
#include "board/CollectBoxCheck.h"

#include "board/BoardEvents.h"
#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "common/Log.h"
#include "engine/CrashPoint.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void CollectBoxCheck::OnTriggerEnter(engine::Collider& other) {
    Log::print("CollectBoxCheck", other.gameObject().name);
    CreditPiece(other);
}

bool CollectBoxCheck::CreditPiece(engine::Collider& other) {
    if (other.gameObject().CompareTag("Bumpers")) return false;
    auto* coin = other.gameObject().GetComponent<CoinEffect>();
    if (!coin || coin->IsDied()) return false;
    // Marked first, so a second trigger on the same piece fails the IsDied test above and pays
    // nothing.
    coin->SetDied();
    BoardStats::Get().Leave(coin->traceIndex, PieceExit::Box);
    coin->TryGetReward();
    engine::CrashPoint("credit");  // credited, the piece still in the board store
    coin->DeleteSelf();
    BoardStats::Get().collectedBox += 1;
    BoardEvents::PieceInCollectBox.Invoke();
    return true;
}
