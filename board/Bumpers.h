// The side walls of the board: raised while the wall item is active so that
// nothing falls off the sides. The component moves its own object (the
// parent of both walls) between two local heights; a close watch lowers the
// walls once the item's active period has ended (checked once a second).
//
//   bumpers->OpenWall();              // the wall item: rise over about 2.55 s
//   bumpers->SetWallState(true);      // board start inside the active period: up at once
#pragma once

#include "engine/Component.h"
#include "engine/Sequence.h"

class Bumpers : public engine::Component {
public:
    static constexpr float lowHeight = 1.772f;   // local y of the lowered walls
    static constexpr float hightHeight = 2.531f; // local y of the raised walls
    static constexpr float waitTime = 0.05f;     // seconds between two movement steps
    static constexpr float addTime = 0.02f;      // interpolation step
    bool isOpenWall = false;                     // the walls are raised or rising

    void OpenWall();
    void CloseWall();
    void SetWallState(bool bOpen);

private:
    // One movement (or watch) at a time: a new one replaces it.
    void Run(engine::Sequence sequence);
    void SetHeight(float y);
    engine::Sequence Rise();        // then the close watch
    engine::Sequence Fall();
    engine::Sequence Move(float from, float to);
    engine::Sequence CloseWatch();  // then the fall

    engine::SequenceHandle running_;
};
