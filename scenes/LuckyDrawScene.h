// The lucky-draw scene "LuckyDrawScene" as scene content: one canvas at the
// 1080 x 1920 reference with the money bar and the home button on top, the
// slot-machine, wheel and scratch-card pages in the middle, the bottom bar
// with the three page buttons, and the reward panel above everything, with
// every lucky-draw component wired. Button objects carry the names the
// headless runs press them by (LHJBtn, ZZPBtn, GGKBtn, HomeBtn, LHJStartBtn,
// LHJHelpBtn, LHJCloseHelpBtn, ZZPStartBtn, LDRewardOkBtn, LDMoneyBtn,
// LDCoinBtn).
//
//   runtime.RegisterScene("LuckyDrawScene", [] { BuildLuckyDrawScene(); });
#pragma once

class LuckyDrawMenu;

// The wheel's easing curves: each rises from 0 at 0 to 1 at 1, slowly at
// first, fast in the middle, settling at the end, and never falls.
float EaseInOutCubic(float t);
float EaseInOutSine(float t);
float EaseInOutQuint(float t);

LuckyDrawMenu* BuildLuckyDrawScene();
