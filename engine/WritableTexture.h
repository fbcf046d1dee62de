// A texture the game writes: width x height pixels of 8-bit red, green, blue
// and alpha kept in memory, pixel (x, y) at entry x + y * width, row 0 first
// (the bottom row where it is drawn). The renderer keeps a GPU copy and
// brings it up to date before drawing, sending only the rows changed since
// its last update (glTexSubImage2D), never the whole texture again. It is
// drawn without mip levels.
//
//   auto texture = std::make_shared<engine::WritableTexture>(600, 400, engine::WritableTexture::Pixel{0, 0, 0, 255});
//   std::span<engine::WritableTexture::Pixel> pixels = texture->EditPixels();
//   pixels[x + y * texture->width()].a = 0;      // change pixels in place ...
//   texture->MarkRowsChanged(y, y);              // ... say which rows changed ...
//   texture->Apply();                            // ... and hand them to the GPU
//
// Changes reach the GPU only through Apply, as a device texture would.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class WritableTexture {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    // Rows first .. first + count - 1.
    struct Rows {
        int first = 0;
        int count = 0;
        bool empty() const { return count <= 0; }
        bool operator==(const Rows&) const = default;
    };

    // A size below 0 is taken as 0.
    WritableTexture(int width, int height, Pixel fill);

    int width() const { return width_; }
    int height() const { return height_; }
    // Tells GPU copies apart: no two textures of a process share one.
    uint64_t id() const { return id_; }

    std::span<const Pixel> pixels() const { return pixels_; }
    // A copy of every pixel.
    std::vector<Pixel> GetPixels32() const { return pixels_; }
    // Replaces every pixel (every row counts as changed); an array of
    // another size than width x height is refused with a warning.
    void SetPixels32(std::vector<Pixel> pixels);
    // Pixel (x, y); a transparent black pixel outside the texture.
    Pixel GetPixel(int x, int y) const;

    // The pixels to change in place; say which rows changed with MarkRowsChanged.
    std::span<Pixel> EditPixels() { return pixels_; }
    // Rows firstRow .. lastRow (both included, cut to the texture) have changed.
    void MarkRowsChanged(int firstRow, int lastRow);
    // Hands the rows changed since the last Apply to the GPU copy.
    void Apply();
    int uploadCount() const { return uploadCount_; }  // Apply calls so far

    // For the renderer: the rows applied since its last update, which it now
    // sends; none afterwards.
    Rows TakeRowsToUpload();

private:
    static void Merge(Rows& into, Rows rows);

    int width_ = 0;
    int height_ = 0;
    uint64_t id_ = 0;
    std::vector<Pixel> pixels_;
    Rows changed_;   // since the last Apply
    Rows toUpload_;  // applied, not yet taken by the renderer
    int uploadCount_ = 0;
};

}  // namespace engine
