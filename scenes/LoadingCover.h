// The start-up cover of "Main", written as code: the game's name over a big
// gold coin on the cabinet's purple, in front of everything, while the board
// starts behind it; its Loading component hides it (2 s on the first load in
// a process, at once on later loads). It takes no taps.
//
//   BuildLoadingCover();   // in the "Main" builder
#pragma once

namespace engine {
class GameObject;
}

engine::GameObject* BuildLoadingCover();
