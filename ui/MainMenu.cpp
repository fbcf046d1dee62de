#include "ui/MainMenu.h"

#include "economy/CoinCtrl.h"

void MainMenu::AddLhjCount() {
    if (CoinCtrl::sInstance) CoinCtrl::sInstance->AddLHJPlayChance();
    StartLHJGame();
}
