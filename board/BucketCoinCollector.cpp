/*
 * Credits a piece that enters the volume, removes it and counts it; objects without a CoinEffect
 * and pieces already marked died are passed over.
 */
#include "board/BucketCoinCollector.h"

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "engine/CrashPoint.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void BucketCoinCollector::OnTriggerEnter(engine::Collider& other) {
    auto* coin = other.gameObject().GetComponent<CoinEffect>();
    if (!coin || coin->IsDied()) return;
    // Marked before the credit, so that another trigger for the same piece returns above instead
    // of crediting it twice.
    coin->SetDied();
    BoardStats::Get().Leave(coin->traceIndex, PieceExit::Ledge);
    coin->TryGetReward();
    engine::CrashPoint("credit");  // credited, the piece still in the board store
    coin->DeleteSelf();
    BoardStats::Get().collectedLedge += 1;
    if (creditBurst)
        engine::Instantiate(creditBurst, nullptr, {ledgeX, ledgeY, other.transform().position().z},
                            engine::Quaternion::identity());
}
