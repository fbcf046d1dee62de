// Text as a shape for the art tool: a string in DejaVu Sans Bold, turned into
// a signed distance field with stb_truetype, so lettering gets the same
// outlines, gradients and shadows as any other shape.
//
//   Shape seven = Lettering("7", {75, 75}, 110);   // centred, 110 px cap box
#pragma once

#include <string>

#include "tools/art/Raster.h"

namespace art {

// Loads the font once; false (with a message on stderr) when it cannot.
bool LoadLetteringFont(const std::string& ttfFile);
// The text centred on `centre`, its em `size` pixels high.
Shape Lettering(const std::string& text, Vec2 centre, float size);

}  // namespace art
