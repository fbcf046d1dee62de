/*
 * Copies a registered sprite's pixel size into the image's rectangle, leaving the rectangle as it
 * was when the lookup fails.
 */
#include "engine/ui/Image.h"

#include "engine/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace engine {

bool Image::SetNativeSize() {
    auto info = Sprites::Find(sprite);
    if (!info) {
        Debug::LogWarning("SetNativeSize: unknown sprite " + sprite);
        return false;
    }
    RectTransform& rt = rectTransform();
    // sizeDelta is the full size only while the anchors coincide, so a stretched rectangle is
    // collapsed onto its lower anchor first.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {info->pixels.width, info->pixels.height};
    return true;
}

}  // namespace engine
