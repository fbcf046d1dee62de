/*
 * Draws a random reward bundle that uses up a given value and pays it into the economy. Draw
 * spends the value reward by reward and leaves a coin total and a list of indices; Holds and Grant
 * then work from those two alone.
 */
#include "economy/SuperShakeBundle.h"

#include <algorithm>

#include "economy/CoinCtrl.h"
#include "engine/Random.h"

SuperShakeBundle SuperShakeBundle::Draw(int totalValue) {
    SuperShakeBundle bundle;
    // Uniformly one of the indices in [from, 3] whose value fits.
    auto draw = [&](int from) {
        std::vector<int> fits;
        for (int i = from; i < static_cast<int>(itemValueList.size()); ++i)
            if (itemValueList[static_cast<size_t>(i)] <= totalValue) fits.push_back(i);
        return fits.empty() ? -1 : fits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fits.size())))];
    };
    // Below 15 nothing fits here, and the loop gives the whole value in coins.
    if (const int first = draw(kFifteenCoins); first >= 0) {
        bundle.rewardList.push_back(first);
        totalValue -= itemValueList[static_cast<size_t>(first)];
    }
    while (totalValue > 0) {
        const int next = draw(kCoin);
        if (next < 0) break;
        bundle.rewardList.push_back(next);
        if (next == kCoin) {
            // Assigned, not added: 15-coin draws are added only after the loop. Drawing 15, 15,
            // then a coin leaves 10 here, and 10 + 15 + 15 = 40.
            bundle.coinAmount = totalValue;
            break;
        }
        totalValue -= itemValueList[static_cast<size_t>(next)];
    }
    for (int& index : bundle.rewardList)
        if (index == kFifteenCoins) {
            // The list can now hold kCoin several times; coinAmount alone carries the sum.
            index = kCoin;
            bundle.coinAmount += itemValueList[kFifteenCoins];
        }
    return bundle;
}

bool SuperShakeBundle::Holds(int index) const {
    return std::find(rewardList.begin(), rewardList.end(), index) != rewardList.end();
}

void SuperShakeBundle::Grant(int m) const {
    CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return;
    if (coinAmount > 0) coins->AddCoin(coinAmount * m);
    // One item per kind, however often it is listed; a value of 40 cannot fit the same item twice
    // (25 + 25 = 50).
    if (Holds(kWallItem)) coins->AddItemCanUseAmount(1, m);
    if (Holds(kShakeItem)) coins->AddItemCanUseAmount(2, m);
}
