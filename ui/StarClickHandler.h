// One star of the rating prompt: when the pointer enters it (moving over it,
// or going down on it) it reports its grade to the star row. The star's
// object is its hit area (a raycast-target graphic); it may also carry a
// Button, whose click reports the grade too.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class StarChanging;

class StarClickHandler : public engine::Component {
public:
    int Grade = 1;                     // the grade this star stands for
    engine::Ref<StarChanging> starRow;  // where it reports

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool PointerOver() const;

    bool inside_ = false;         // the pointer was over the star last frame
    engine::Vector2 lastPointer_;
};
