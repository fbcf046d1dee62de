// The start-up cover of the first scene: up for 2 s on the first load of the
// scene in a process, hidden at once on every later load.
//
//   coverObject->AddComponent<Loading>();
#pragma once

#include "engine/Component.h"

class Loading : public engine::Component {
public:
    static constexpr float kCoverSeconds = 2;  // how long the cover stays on the first load
    static bool hasLoading;                    // the cover has been shown once in this process

    void Awake() override;
};
