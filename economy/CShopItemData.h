// One shop offer: a row of "DaruDeze_ShopItem". Offer ID k is the k-th row
// (1-based) of shopItemDataList. Offers 1 to 3 are single items; 4 and up are
// bundles shown with a pre-sale price and a sale percentage.
//
//   const CShopItemData& offer = CShopItemData::shopItemDataList[buyID - 1];
//   int wall = offer.GetRewardAmount(0);
//
// Reward order, used by every shop layout: 0 wall items, 1 shake items,
// 2 slot-machine chances, 3 coins.
#pragma once

#include <vector>

struct CShopItemData {
    int ID = 0;
    int coinAmount = 0;   // coins granted
    int lhjAmount = 0;    // board slot-machine chances granted
    int wallAmount = 0;   // wall items granted
    int shakeAmount = 0;  // shake items granted
    float price = 0;      // US dollars, shown with the offer
    float oriPrice = 0;   // US dollars before the sale, shown struck out
    int sale = 0;         // percentage shown followed by "%"

    static std::vector<CShopItemData> shopItemDataList;

    // The amount of a reward index (0 wall, 1 shake, 2 slot chances, 3 coins); 0 otherwise.
    int GetRewardAmount(int rewardType) const;
    // The first reward index whose amount is above 0; 0 when none is.
    int GetRewardType() const;
    // How many of the four amounts are above 0.
    int GetRewardTypeAmount() const;
};
