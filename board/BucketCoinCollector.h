// The volume below the front ledge, outside the collect box: a piece that
// falls into it is credited, and a short burst shows on the ledge where it
// went over.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

class CoinManager;

class BucketCoinCollector : public engine::Component {
public:
    engine::Ref<CoinManager> coinManager;  // set by the scene; not used
    engine::Template creditBurst;          // the burst, made on the ledge; it removes itself (may be empty)
    float ledgeX = 0, ledgeY = 0;          // world x and y of the burst; z is the piece's

    void OnTriggerEnter(engine::Collider& other) override;
};
