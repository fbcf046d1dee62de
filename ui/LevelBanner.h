// The player's level on the HUD and the moment it rises: the badge shows
// "Lv N", and each level-up shows a banner "Level N!" for kBannerSeconds with
// the "cheering" sound. It only shows: the banner takes no taps and the
// economy never waits for it. Several level-ups in one frame show the last
// level once.
//
//   auto* view = badge->AddComponent<LevelBanner>();
//   view->levelText = badgeText;
//   view->banner = ribbon;  view->bannerText = ribbonText;  view->bannerAnimator = ribbonAnimator;
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class LevelBanner : public engine::Component {
public:
    static constexpr float kBannerSeconds = 2.2f;

    engine::Ref<engine::Text> levelText;          // "Lv N"
    engine::Ref<engine::GameObject> banner;       // shown for a level-up, hidden again after kBannerSeconds
    engine::Ref<engine::Text> bannerText;         // "Level N!"
    engine::Ref<engine::Animator> bannerAnimator; // plays "show" from its start

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows `level` on the badge and the banner for it.
    void ShowLevelUp(int level);

private:
    void ShowLevel(int level);

    engine::Subscription levelRaised_;
    int64_t bannerFrame_ = 0;  // the frame the banner last began
};
