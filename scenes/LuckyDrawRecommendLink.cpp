/*
 * Joins two board events to the panel; the first listener ORs its answer into the shared bool, so
 * an earlier yes stands.
 */
#include "scenes/LuckyDrawRecommendLink.h"

#include "board/BoardEvents.h"
#include "luckydraw/LuckyDrawShowPanel.h"

void LuckyDrawRecommendLink::Awake() {
    subscriptions_.push_back(BoardEvents::AskLDRecommend.Subscribe(
        [](bool& recommend) { recommend = recommend || LuckyDrawShowPanel::IsShowLDRecommendPanel(); }));
    subscriptions_.push_back(BoardEvents::LDRecommendPanelWanted.Subscribe([this] {
        if (panel) panel->UpdateUI();
    }));
}
