// A volume beside the board: a piece that falls into it is lost, without
// credit. Objects tagged "Bumpers" (the side walls) are ignored.
#pragma once

#include "engine/Component.h"

class CoinDestroyer : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
