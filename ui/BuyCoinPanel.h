// Coins for a rewarded video: 30 coins per watched video while the day's
// chances last ("Remaining:" shows how many); with none left only a grey
// button shows. Opened by the empty-balance routing.
//
//   buyCoinPanel->SetActive(true);
//   buyCoinPanel->GetComponent<BuyCoinPanel>()->UpdateUI();
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BuyCoinPanel : public engine::Component {
public:
    engine::Ref<engine::Button> closeBtn, adBtn, greyBtn;
    engine::Ref<engine::Text> remainText;

    void Awake() override;
    void UpdateUI();
    void OnWatchAd();
    void OnWatchAdSuccess();
    void OnClosePanel();
};
