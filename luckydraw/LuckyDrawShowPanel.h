// The board's invitation into the lucky draw, offered when a money user runs
// out of coins: at most three times per launch of the game (the count is not
// stored). Its buttons click; "go" opens the lucky-draw scene (the paced
// interstitial may show first), close hides the panel.
//
//   if (LuckyDrawShowPanel::IsShowLDRecommendPanel()) { panel->SetActive(true); shown->UpdateUI(); }
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

class LuckyDrawShowPanel : public engine::Component {
public:
    static constexpr int kMaxShows = 3;
    static constexpr const char* kLuckyDrawScene = "LuckyDrawScene";

    static int showCount;  // times shown in this launch

    engine::Ref<engine::Button> clickBtn, closeBtn;

    void Awake() override;

    // The panel is being shown: one more show counted.
    void UpdateUI() { showCount += 1; }
    static bool IsShowLDRecommendPanel() { return showCount < kMaxShows; }
    void OnGotoLuckyDraw();
    void OnClosePanel();
};
