// Destroys its object hideAfterTime seconds after it was made.
#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

class HideAfter : public engine::Component {
public:
    float hideAfterTime = 1.5f;  // seconds

    void Start() override;

private:
    engine::Sequence WaitAndDestroy();
};
