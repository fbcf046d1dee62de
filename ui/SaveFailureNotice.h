// Tells the player that progress cannot be saved. While the settings store's
// commits fail (disk full, file made read-only, I/O error), a panel over the
// whole screen, above every other canvas, shows "Your progress cannot be
// saved: " and the reason, and takes every press, so no tap reaches the board
// or the HUD. The frame's commit is tried again every few seconds
// (platform::FrameCommit); once one succeeds the panel hides and play goes on.
//
//   SaveFailureNotice::Create();   // with the board's HUD
//   if (notice->panel->activeSelf()) ...
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveFailureNotice : public engine::Component {
public:
    static constexpr const char* kMessage = "Your progress cannot be saved: ";
    static constexpr int kSortingOrder = 32000;

    static SaveFailureNotice* Create();

    engine::Ref<engine::GameObject> panel;  // shown while the store cannot save
    engine::Ref<engine::Text> text;

    void Update() override;

private:
    std::string shownError_;  // the reason on the panel; empty while hidden
};
