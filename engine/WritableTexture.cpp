/*
 * Holds pixels in memory and tracks which rows the GPU copy lacks. Marked rows gather in one
 * range, Apply moves that range to a second one, and the renderer empties the second when it
 * uploads. Edits made after Apply therefore wait for the next Apply.
 */
#include "engine/WritableTexture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "engine/Debug.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

WritableTexture::WritableTexture(int width, int height, Pixel fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      id_(nextId++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

void WritableTexture::SetPixels32(std::vector<Pixel> pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogWarning("writable texture: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
                          std::to_string(pixels_.size()) + "; ignored");
        return;
    }
    pixels_ = std::move(pixels);
    MarkRowsChanged(0, height_ - 1);
}

WritableTexture::Pixel WritableTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_)];
}

void WritableTexture::Merge(Rows& into, Rows rows) {
    if (rows.empty()) return;
    if (into.empty()) {
        into = rows;
        return;
    }
    // One range covers both, including rows between them: rows 2..3 and 8..9 become first 2, count
    // 8.
    const int first = std::min(into.first, rows.first);
    const int end = std::max(into.first + into.count, rows.first + rows.count);
    into = {first, end - first};
}

void WritableTexture::MarkRowsChanged(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, height_ - 1);
    // Leaves the range alone when the rows lie wholly outside or the texture has no rows.
    if (firstRow > lastRow) return;
    Merge(changed_, {firstRow, lastRow - firstRow + 1});
}

void WritableTexture::Apply() {
    ++uploadCount_;
    // Merged rather than assigned, so several Apply calls before one upload lose no rows.
    Merge(toUpload_, changed_);
    changed_ = {};
}

WritableTexture::Rows WritableTexture::TakeRowsToUpload() { return std::exchange(toUpload_, Rows{}); }

}  // namespace engine
