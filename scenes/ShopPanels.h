// The shop as scene content: the offer pop-up (ShopPanel) and the shop page
// (BigShopPanel) on the board's panel canvas, and the two offer buttons at
// the HUD's left and right edges (ShopLeftBtn, ShopRightBtn), below the
// lucky-draw, cash and shop buttons and above the boosters. BuildBoardPanels
// calls it with its canvas:
//
//   BuildShopPanels(menu, panelCanvas);
#pragma once

namespace engine {
class GameObject;
}
class MainMenu;

void BuildShopPanels(MainMenu& menu, engine::GameObject* panelCanvas);
