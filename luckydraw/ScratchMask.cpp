#include "luckydraw/ScratchMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/ui/MaskedImage.h"
#include "engine/ui/RectTransform.h"
#include "luckydraw/GGKPanel.h"

namespace {
// Touch points farther out than this cannot reach the mask; they are skipped
// before conversion so no coordinate overflows an int.
constexpr float kFarOutside = 1e9f;

// A cover size in whole pixels, fractions dropped; 0 for a size that is not one.
int PixelSize(float size) { return std::isfinite(size) ? static_cast<int>(std::clamp(size, 0.0f, kFarOutside)) : 0; }

// The whole square root of n >= 0, rounded down.
int64_t FloorSqrt(int64_t n) {
    auto s = static_cast<int64_t>(std::sqrt(static_cast<long double>(n)));
    while (s * s > n) --s;
    while ((s + 1) * (s + 1) <= n) ++s;
    return s;
}

// A patch of radius r clears, in column i (|i| <= r), the rows j with |j| <=
// ceil(sqrt(r^2 - i^2)). Read by rows, row j holds the columns |i| <= the
// value below, so each row is one run of neighbouring pixels; -1 for a row
// beyond the patch.
int64_t PatchHalfWidth(int64_t r, int64_t j) {
    j = j < 0 ? -j : j;
    if (j == 0) return r;
    if (j > r) return -1;
    // ceil(sqrt(r^2 - i^2)) >= j  <=>  i^2 < r^2 - (j - 1)^2.
    const int64_t d = r * r - (j - 1) * (j - 1);
    const int64_t s = FloorSqrt(d);
    return s * s == d ? s - 1 : s;
}
}  // namespace

void ScratchMask::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) MakeMask(rect->size(), GGKPanel::scratchR);
}

void ScratchMask::MakeMask(engine::Vector2 coverSize, int radius) {
    width = PixelSize(coverSize.x);
    height = PixelSize(coverSize.y);
    scratchRadius = radius;
    Reset();
}

void ScratchMask::Reset() {
    scratchedPixels = 0;
    maskTexture = std::make_shared<engine::WritableTexture>(width, height, Pixel{.r = 0, .g = 0, .b = 0, .a = 255});
    if (auto* image = GetComponent<engine::MaskedImage>()) image->mask = maskTexture;
    maskTexture->Apply();
}

float ScratchMask::ClearedShare() const {
    const int64_t all = int64_t{width} * height;
    return all > 0 ? static_cast<float>(static_cast<double>(scratchedPixels) / static_cast<double>(all)) : 0.0f;
}

bool ScratchMask::TryScratchPixel(int posX, int posY, std::span<Pixel> pixels) {
    if (posX < 0 || posX >= width || posY < 0 || posY >= height) return false;
    const size_t index = static_cast<size_t>(posX) + static_cast<size_t>(posY) * static_cast<size_t>(width);
    if (index >= pixels.size() || pixels[index].a == 0) return false;
    pixels[index].a = 0;
    ++scratchedPixels;
    return true;
}

bool ScratchMask::ScratchPatch(int x, int y, std::span<Pixel> pixels, engine::WritableTexture::Rows& rows) {
    const int64_t r = std::max(0, scratchRadius);
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    // Only the rows and columns of the patch that lie on the mask can change anything.
    const int64_t jFirst = std::max<int64_t>(-r, -int64_t{y});
    const int64_t jLast = std::min<int64_t>(r, int64_t{height} - 1 - y);
    bool changed = false;
    for (int64_t j = jFirst; j <= jLast; ++j) {
        const int64_t half = PatchHalfWidth(r, j);
        if (half < 0) continue;
        const int64_t xFirst = std::max<int64_t>(int64_t{x} - half, 0);
        const int64_t xLast = std::min<int64_t>(int64_t{x} + half, int64_t{width} - 1);
        if (xFirst > xLast) continue;
        const int64_t row = y + j;
        Pixel* p = pixels.data() + row * width;
        int cleared = 0;
        for (int64_t px = xFirst; px <= xLast; ++px) {
            if (p[px].a == 0) continue;
            p[px].a = 0;  // the colour bytes stay
            ++cleared;
        }
        if (cleared == 0) continue;
        scratchedPixels += cleared;
        changed = true;
        if (rows.empty()) rows = {static_cast<int>(row), 1};
        const int end = std::max(rows.first + rows.count, static_cast<int>(row) + 1);
        rows.first = std::min(rows.first, static_cast<int>(row));
        rows.count = end - rows.first;
    }
    return changed;
}

void ScratchMask::Commit(engine::WritableTexture::Rows rows) {
    OnScratch.Invoke();
    maskTexture->MarkRowsChanged(rows.first, rows.first + rows.count - 1);
    maskTexture->Apply();
    // More than 3/4 cleared, in whole numbers so exactly 3/4 does not count.
    if (int64_t{scratchedPixels} * 4 > int64_t{width} * height * 3) OnRevealed.Invoke();
}

void ScratchMask::Scratch(int xCenter, int yCenter, int /*type*/) {
    if (!maskTexture) return;
    engine::WritableTexture::Rows rows;
    if (!ScratchPatch(xCenter, yCenter, maskTexture->EditPixels(), rows)) return;
    Commit(rows);
}

void ScratchMask::ScratchList(const std::vector<engine::Vector2>& pointList) {
    if (!maskTexture) return;
    const std::span<Pixel> pixels = maskTexture->EditPixels();
    engine::WritableTexture::Rows rows;
    bool changed = false;
    for (engine::Vector2 p : pointList) {
        if (!(std::fabs(p.x) < kFarOutside && std::fabs(p.y) < kFarOutside)) continue;  // also NaN
        changed |= ScratchPatch(static_cast<int>(p.x), static_cast<int>(p.y), pixels, rows);
    }
    if (!changed) return;
    Commit(rows);
}
