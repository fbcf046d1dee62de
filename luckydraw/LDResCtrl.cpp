/*
 * Builds sprite names from numbers and passes the theme icon lookups on to CThemeData. Only the
 * two separator names read the live instance, whose fields may replace the defaults; the other
 * lookups do not use it.
 */
#include "luckydraw/LDResCtrl.h"

#include "engine/ProcessReset.h"
#include "luckydata/CThemeData.h"

LDResCtrl* LDResCtrl::sInstance = nullptr;

namespace {
engine::ProcessReset resetLDResCtrl([] { LDResCtrl::sInstance = nullptr; });
}

void LDResCtrl::Awake() { sInstance = this; }

void LDResCtrl::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

int LDResCtrl::GetThemeMainIcon(int themeID) { return CThemeData::GetThemeMainIcon(themeID); }

std::vector<int> LDResCtrl::GetGreyIcon(int themeID) { return CThemeData::GetGreyIcon(themeID); }

std::string LDResCtrl::GetThemeIcon(int iconID) { return "cardIcon" + std::to_string(iconID); }

// Themes count from 0 and card names from 1, so theme 0 gives "Card1" and theme 4 gives "Card5".
std::string LDResCtrl::GetThemeCard(int themeID) { return "Card" + std::to_string(themeID + 1); }

std::string LDResCtrl::DigitSprite(int digit) { return std::to_string(digit); }

std::string LDResCtrl::DotSprite() { return sInstance ? sInstance->dotSpr : kDefaultDotSpr; }

std::string LDResCtrl::PointSprite() { return sInstance ? sInstance->pointSpr : kDefaultPointSpr; }
