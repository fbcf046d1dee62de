// An Image shown through a writable mask: the mask is stretched over the
// image's rectangle (its row 0 along the bottom edge) and the image is drawn
// in proportion to the mask's alpha, whole where it is 255 and not at all
// where it is 0, so what lies below shows through. A scratch card's cover is
// one: clearing the mask's alpha scratches the cover away.
//
//   auto* cover = go->AddComponent<MaskedImage>();
//   cover->sprite = "ggk_cover";
//   cover->mask = std::make_shared<WritableTexture>(600, 400, WritableTexture::Pixel{0, 0, 0, 255});
//
// Without a mask it is drawn as a plain Image.
#pragma once

#include <memory>

#include "engine/WritableTexture.h"
#include "engine/ui/Image.h"

namespace engine {

class MaskedImage : public Image {
public:
    std::shared_ptr<WritableTexture> mask;
};

}  // namespace engine
