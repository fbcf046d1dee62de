// Joins the board to its lucky-draw recommendation panel: the board's tap
// handler asks whether the lucky draw may be recommended (the panel's
// three-shows-per-launch rule answers), and each time the board wants the
// panel the show is counted on it (the HUD shows it).
//
//   hud->AddComponent<LuckyDrawRecommendLink>()->panel = recommendPanel;
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class LuckyDrawShowPanel;

class LuckyDrawRecommendLink : public engine::Component {
public:
    engine::Ref<LuckyDrawShowPanel> panel;

    void Awake() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};
