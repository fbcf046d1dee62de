// The board's pop-up panels as scene content: settings, redeem, fruit
// collection, the rating prompt, the wall and shake boosters, free coins for
// a video, the super-shake reward and the shop (BuildShopPanels), on a
// canvas above the HUD, each hidden and handed to the menu that opens it.
// The board's scene builder calls it after the HUD:
//
//   MainMenu* menu = BuildMainHud();
//   BuildBoardPanels(*menu);
#pragma once

class MainMenu;

void BuildBoardPanels(MainMenu& menu);
