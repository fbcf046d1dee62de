// The reward of a collected super-shake piece: a random bundle worth 40 (a
// wall item and 10 coins, a shake item and 15 coins, or 40 coins), granted
// once, doubled when the player watched the rewarded video. The super-shake
// panel shows it; the draw and the grant are the economy's:
//
//   SuperShakeBundle bundle = SuperShakeBundle::Draw(SuperShakeBundle::kValue);
//   bundle.Grant(watchedAd ? 2 : 1);
//
// The draw: first one of the rewards worth 15 coins, a shake item (25) or a
// wall item (30) that fits the value, uniformly; then, while value is left,
// one of a coin (1: the rest in coins, and the draw ends), 15 coins, a shake
// item or a wall item that fits, uniformly. Every 15 coins counts as coins.
#pragma once

#include <array>
#include <vector>

class SuperShakeBundle {
public:
    static constexpr int kValue = 40;
    // Reward indices and what each is worth.
    static constexpr int kCoin = 0, kFifteenCoins = 1, kShakeItem = 2, kWallItem = 3;
    static constexpr std::array<int, 4> itemValueList = {1, 15, 25, 30};

    int coinAmount = 0;
    std::vector<int> rewardList;  // reward indices drawn: kCoin (coins), kShakeItem, kWallItem

    static SuperShakeBundle Draw(int totalValue);
    bool Holds(int index) const;
    // Coins and items into the economy, times m (2 after the video).
    void Grant(int m) const;
};
