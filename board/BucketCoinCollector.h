// The volume below the front ledge, outside the collect box: a piece that
// falls into it is credited.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class CoinManager;

class BucketCoinCollector : public engine::Component {
public:
    engine::Ref<CoinManager> coinManager;  // set by the scene; not used

    void OnTriggerEnter(engine::Collider& other) override;
};
