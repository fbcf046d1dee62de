// Clips the drawing of everything below its object to its rectangle, and
// keeps pointer hits outside it from reaching those children (a scroll view's
// viewport carries one).
#pragma once

#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
