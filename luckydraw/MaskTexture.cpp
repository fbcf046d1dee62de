/*
 * Stores mask pixels row by row, replaces them only as a whole array of matching size, and counts
 * uploads.
 */
#include "luckydraw/MaskTexture.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"

// Negative sizes become 0 and give an empty texture. The factors are widened before multiplying,
// so the product is not limited to int.
MaskTexture::MaskTexture(int width, int height, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void MaskTexture::SetPixels32(std::vector<Pixel> pixels) {
    if (pixels.size() != pixels_.size()) {
        engine::Debug::LogWarning("mask texture: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
                                  std::to_string(pixels_.size()) + "; ignored");
        return;
    }
    pixels_ = std::move(pixels);
}

MaskTexture::Pixel MaskTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a texture 600 wide, pixel (2, 3) is entry 2 + 3 * 600 = 1802.
    return pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

void MaskTexture::Apply(bool /*updateMipmaps*/) { ++uploadCount_; }
