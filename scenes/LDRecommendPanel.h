// The board's lucky-draw recommendation panel, built into the HUD: a dimmed
// screen with a card inviting the player into the lucky draw, a "play" and
// a close button, hidden until the board asks for it; and the link that
// lets the board's tap handler ask whether it may be offered.
//
//   BuildLDRecommendPanel(*BuildMainHud());
#pragma once

class MainMenu;

void BuildLDRecommendPanel(MainMenu& menu);
