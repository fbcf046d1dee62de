#include "luckydraw/ScratchMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Touch points farther out than this cannot reach the mask; they are skipped
// before conversion so no coordinate overflows an int.
constexpr float kFarOutside = 1e9f;
}  // namespace

namespace {
// A cover size in whole pixels, fractions dropped; 0 for a size that is not one.
int PixelSize(float size) { return std::isfinite(size) ? static_cast<int>(std::clamp(size, 0.0f, kFarOutside)) : 0; }
}  // namespace

void ScratchMask::MakeMask(engine::Vector2 coverSize, int radius) {
    width = PixelSize(coverSize.x);
    height = PixelSize(coverSize.y);
    scratchRadius = radius;
    Reset();
}

void ScratchMask::Reset() {
    scratchedPixels = 0;
    maskTexture = MaskTexture(width, height, {.r = 0, .g = 0, .b = 0, .a = 255});
    maskTexture.Apply(true);
}

bool ScratchMask::TryScratchPixel(int posX, int posY, std::vector<MaskTexture::Pixel>& pixels) {
    if (posX < 0 || posX >= width || posY < 0 || posY >= height) return false;
    const size_t index = static_cast<size_t>(posX) + static_cast<size_t>(posY) * static_cast<size_t>(width);
    if (index >= pixels.size() || pixels[index].a == 0) return false;
    pixels[index].a = 0;
    ++scratchedPixels;
    return true;
}

bool ScratchMask::ScratchPatch(int x, int y, std::vector<MaskTexture::Pixel>& pixels) {
    const int64_t r = std::max(0, scratchRadius);
    // Only the part of the patch that lies on the mask can change anything.
    const int64_t iFirst = std::max<int64_t>(-r, -int64_t{x});
    const int64_t iLast = std::min<int64_t>(r, int64_t{width} - 1 - x);
    bool changed = false;
    for (int64_t i = iFirst; i <= iLast; ++i) {
        const int64_t h = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(r * r - i * i))));
        const int64_t jFirst = std::max<int64_t>(-h, -int64_t{y});
        const int64_t jLast = std::min<int64_t>(h, int64_t{height} - 1 - y);
        for (int64_t j = jFirst; j <= jLast; ++j)
            changed |= TryScratchPixel(static_cast<int>(x + i), static_cast<int>(y + j), pixels);
    }
    return changed;
}

void ScratchMask::Commit(std::vector<MaskTexture::Pixel> pixels) {
    OnScratch.Invoke();
    maskTexture.SetPixels32(std::move(pixels));
    maskTexture.Apply(true);
    // More than 3/4 cleared, in whole numbers so exactly 3/4 does not count.
    if (int64_t{scratchedPixels} * 4 > int64_t{width} * height * 3) OnRevealed.Invoke();
}

void ScratchMask::Scratch(int xCenter, int yCenter, int /*type*/) {
    std::vector<MaskTexture::Pixel> pixels = maskTexture.GetPixels32();
    if (!ScratchPatch(xCenter, yCenter, pixels)) return;
    Commit(std::move(pixels));
}

void ScratchMask::ScratchList(const std::vector<engine::Vector2>& pointList) {
    std::vector<MaskTexture::Pixel> pixels = maskTexture.GetPixels32();
    bool changed = false;
    for (engine::Vector2 p : pointList) {
        if (!(std::fabs(p.x) < kFarOutside && std::fabs(p.y) < kFarOutside)) continue;  // also NaN
        changed |= ScratchPatch(static_cast<int>(p.x), static_cast<int>(p.y), pixels);
    }
    if (!changed) return;
    Commit(std::move(pixels));
}
