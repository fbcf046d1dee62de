// One state of the timed shop offers: a row of "DaruDeze_ShopState". State ID
// k is the k-th row (1-based). The shop draws the next offer from the
// current state's list and moves to the yes state when the offer was bought,
// to the no state when it was not.
//
//   const CShopItemState* state = CShopItemState::GetStateObj(stateID);
//   int offer = state ? state->GetRandomShopItem() : 0;
#pragma once

#include <vector>

struct CShopItemState {
    int ID = 0;
    int yesStateID = 0;            // next state when the shown offer was bought
    int noStateID = 0;             // next state when it was not
    std::vector<int> buyItemList;  // offer IDs to draw from

    static std::vector<CShopItemState> shopItemStateList;

    // A uniformly drawn entry of buyItemList; 0 when the list is empty.
    int GetRandomShopItem() const;
    // The state with this 1-based ID. An ID outside 1..count logs
    // "getstateError" and gives the first state; null only while no states are loaded.
    static const CShopItemState* GetStateObj(int stateID);
};
