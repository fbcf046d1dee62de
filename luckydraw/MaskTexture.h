// An RGBA texture kept in memory: width x height pixels of 8-bit red, green,
// blue and alpha, pixel (x, y) at entry x + y * width, row 0 first. Like a
// graphics texture it is read and written as a whole array and then
// uploaded; it counts its uploads so callers can see what the device would
// be sent.
//
//   MaskTexture texture(600, 400, {0, 0, 0, 255});
//   std::vector<MaskTexture::Pixel> pixels = texture.GetPixels32();
//   pixels[x + y * texture.width()].a = 0;
//   texture.SetPixels32(std::move(pixels));
//   texture.Apply(true);
#pragma once

#include <cstdint>
#include <vector>

class MaskTexture {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    MaskTexture() = default;
    MaskTexture(int width, int height, Pixel fill);

    int width() const { return width_; }
    int height() const { return height_; }

    std::vector<Pixel> GetPixels32() const { return pixels_; }
    // An array of another size than width x height is refused with a warning.
    void SetPixels32(std::vector<Pixel> pixels);
    // Pixel (x, y); a transparent black pixel outside the texture.
    Pixel GetPixel(int x, int y) const;
    // Hands the pixels to the graphics device (mip levels rebuilt when asked).
    void Apply(bool updateMipmaps);
    int uploadCount() const { return uploadCount_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    int uploadCount_ = 0;  // Apply calls so far
};
