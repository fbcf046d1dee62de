// Packs named sprites into one atlas image and writes NAME.png with its index
// NAME.json (the format engine::AtlasIndex reads). Packing is deterministic:
// the same sprites give the same bytes.
//
//   AtlasWriter hud("hud", 2048);
//   hud.Add("btn_green", std::move(raster), {56, 0, 56, 0});
//   hud.Write("content/Atlas");
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/Raster.h"

namespace art {

// Edges kept unstretched by a Sliced image, in pixels.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class AtlasWriter {
public:
    AtlasWriter(std::string name, int width) : name_(std::move(name)), width_(width) {}
    void Add(std::string sprite, Raster picture, Border border = {});
    // False, with a message on stderr, when a file cannot be written.
    bool Write(const std::filesystem::path& folder) const;

private:
    struct Entry {
        std::string name;
        Raster picture;
        Border border;
    };
    std::string name_;
    int width_;
    std::vector<Entry> entries_;
};

}  // namespace art
