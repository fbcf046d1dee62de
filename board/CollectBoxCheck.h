// A volume inside the collect box: a piece that falls into it is credited
// and earns one slot chance. Objects tagged "Bumpers" are ignored.
#pragma once

#include "engine/Component.h"

class CollectBoxCheck : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    // Credits a live piece that entered the box, once: its reward, a slot
    // chance, the count. False for anything else (bumpers, dead pieces).
    static bool CreditPiece(engine::Collider& other);
};
