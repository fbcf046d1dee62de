/*
 * Builds the shop's entries from templates, fills them from the shared offer list and turns a buy
 * tap into a grant. UpdateUI makes the entries and Fill wires their buttons to OnBuy, which hands
 * ShopPurchase a callback that grants the offer. Closing or buying only hides the page, so the
 * entries stay until the next UpdateUI.
 */
#include "ui/BigShopPanel.h"

#include "common/AudioManager.h"
#include "economy/CShopItemData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GameObjContainer.h"
#include "ui/ShopPanel.h"
#include "ui/ShopPurchase.h"

namespace {

constexpr const char* kBigShopTab = "5";

void SetText(engine::GameObject* part, const std::string& text) {
    if (!part) return;
    if (auto* label = part->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

// A reward of 0 hides its part instead of showing "0".
void SetAmount(engine::GameObject* part, int amount) {
    if (!part) return;
    part->SetActive(amount > 0);
    if (amount > 0) SetText(part, std::to_string(amount));
}

}  // namespace

void BigShopPanel::Awake() {
    if (closeBtn)
        closeBtn->onClick.AddListener([this] {
            OnClose();
            AudioManager::CloseButtonClick();
        });
}

void BigShopPanel::Start() { UpdateUI(); }

void BigShopPanel::UpdateUI() {
    // Old entries go first, so calling this again, as after Start, leaves no duplicates.
    for (const engine::Ref<engine::GameObject>& entry : sellItemList)
        if (entry) engine::Destroy(entry.get());
    sellItemList.clear();
    engine::Transform* parent = sellItemParent ? &sellItemParent->transform() : nullptr;
    for (int buyID : showID) {
        const engine::Template& look = buyID < 4 ? smallSellItem : bigSellItem;
        if (!look) continue;
        engine::GameObject* entry = engine::Instantiate(look, parent);
        entry->SetActive(true);
        Fill(*entry, buyID);
        sellItemList.push_back(entry);
    }
}

void BigShopPanel::Fill(engine::GameObject& entry, int buyID) {
    auto* parts = entry.GetComponent<GameObjContainer>();
    const std::vector<CShopItemData>& offers = CShopItemData::shopItemDataList;
    // Offer IDs count from 1, so buyID 10 reads index 9 and needs at least 10 offers; with fewer,
    // the entry keeps its template's content and gets no buy listeners.
    if (!parts || buyID > static_cast<int>(offers.size())) return;
    const CShopItemData& offer = offers[static_cast<size_t>(buyID - 1)];
    for (int i = 0; i < 4; ++i) SetAmount(parts->GetGameObj(i), offer.GetRewardAmount(i));
    const bool small = buyID < 4;
    if (small) {
        SetText(parts->GetGameObj(4), ShopPurchase::PriceText(offer.price));
    } else {
        SetText(parts->GetGameObj(4), std::to_string(offer.sale) + "%");
        SetText(parts->GetGameObj(5), ShopPurchase::PriceText(offer.price));
        SetText(parts->GetGameObj(6), "Only " + ShopPurchase::PriceText(offer.oriPrice));
    }
    // Both buttons of an entry buy the same offer; only their indices differ by template.
    for (int index : small ? std::array<int, 2>{5, 6} : std::array<int, 2>{8, 9}) {
        engine::GameObject* part = parts->GetGameObj(index);
        auto* button = part ? part->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([this, buyID] {
            OnBuy(buyID);
            AudioManager::NormalButtonClick();
        });
    }
}

void BigShopPanel::OnBuy(int buyID) {
    // The purchase may finish after the panel is gone. The Ref detects that, and the offer is
    // still granted; only hiding the page is skipped.
    ShopPurchase::Buy(buyID, [self = engine::Ref<BigShopPanel>(this), buyID] {
        if (self)
            self->OnBuySuccessNormal(buyID);
        else
            ShopPanel::GrantOffer(buyID, kBigShopTab, false);
    });
}

void BigShopPanel::OnBuySuccessNormal(int buyID) {
    // A grant that reports false leaves the page open.
    if (!ShopPanel::GrantOffer(buyID, kBigShopTab, false)) return;
    gameObject().SetActive(false);
}

void BigShopPanel::OnClose() { gameObject().SetActive(false); }
