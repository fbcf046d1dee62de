/*
 * Turns the economy's LevelRaised event into badge and banner updates. Start fills the badge from
 * the current level, later rises go through ShowLevelUp, and the subscription taken in Awake ends
 * in OnDestroy.
 */
#include "ui/LevelBanner.h"

#include <string>

#include "common/AudioManager.h"
#include "economy/CoinCtrl.h"
#include "economy/EconomyEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

void LevelBanner::Awake() {
    levelRaised_ = EconomyEvents::LevelRaised.Subscribe([this](int level) { ShowLevelUp(level); });
}

void LevelBanner::Start() {
    if (CoinCtrl::sInstance) ShowLevel(CoinCtrl::sInstance->userLevel);
}

void LevelBanner::OnDestroy() { levelRaised_.reset(); }

void LevelBanner::ShowLevel(int level) {
    if (levelText) levelText->text = "Lv " + std::to_string(level);
}

void LevelBanner::ShowLevelUp(int level) {
    ShowLevel(level);
    if (bannerText) bannerText->text = "Level " + std::to_string(level) + "!";
    if (!banner) return;
    // Compared before the stamp is overwritten: rises to 4 and 5 in one frame end on "Level 5!"
    // with one sound.
    const bool again = bannerFrame_ == engine::Time::frameCount();
    bannerFrame_ = engine::Time::frameCount();
    banner->SetActive(true);
    if (bannerAnimator) bannerAnimator->Play("show");
    CancelInvoke();
    Invoke(kBannerSeconds, [this] {
        if (banner) banner->SetActive(false);
    });
    if (!again) AudioManager::PlaySoundStatic("cheering");
}
