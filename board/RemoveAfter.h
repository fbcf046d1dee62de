// Waits removeAfterTime seconds, sets its Animator's bool "hide" (when it has
// one), waits as long again and destroys its object.
#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

class RemoveAfter : public engine::Component {
public:
    float removeAfterTime = 1.5f;  // seconds, each of the two waits

    void Start() override;

private:
    engine::Sequence HideAndRemove();
};
