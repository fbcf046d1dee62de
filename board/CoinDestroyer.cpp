/*
 * Takes pieces that touch this trigger off the board and counts them as lost.
 */
#include "board/CoinDestroyer.h"

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"

void CoinDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Bumpers")) return;
    auto* coin = other.gameObject().GetComponent<CoinEffect>();
    if (!coin || coin->IsDied()) return;
    // Set before removal, so a second trigger contact returns early and counts nothing twice.
    coin->SetDied();
    BoardStats::Get().Leave(coin->traceIndex, PieceExit::Side);
    coin->DeleteSelf();
    BoardStats::Get().lostSides += 1;
}
