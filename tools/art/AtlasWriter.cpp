/*
 * Collects finished pictures and lays them out on shelves in one image, saved as a PNG with a JSON
 * index of each picture's rectangle. Add only stores; Write does the sorting, placing, drawing and
 * saving, and changes no member, so it can be called again with the same result. The PNG is saved
 * first, and the index is opened only after that has worked.
 */
#include "tools/art/AtlasWriter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace art {

namespace {
constexpr int kGap = 8;  // transparent pixels between sprites, so mipmaps do not bleed
}

void AtlasWriter::Add(std::string sprite, Raster picture, Border border) {
    entries_.push_back({std::move(sprite), std::move(picture), border});
}

bool AtlasWriter::Write(const std::filesystem::path& folder) const {
    // Shelves, tallest sprites first (ties by name, so the layout is stable).
    std::vector<const Entry*> order;
    for (const Entry& e : entries_) order.push_back(&e);
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->picture.height() != b->picture.height()) return a->picture.height() > b->picture.height();
        return a->name < b->name;
    });
    struct Place {
        const Entry* entry;
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0;
    for (const Entry* e : order) {
        // A shelf is full when the picture and its right gap pass the width. Width 640 with
        // pictures 320, 256 and 64 wide: x goes 8, 336, 600, and 600 + 64 + 8 = 672 is too far, so
        // the third starts a new shelf at x 8.
        if (x + e->picture.width() + kGap > width_) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({e, x, y});
        x += e->picture.width() + kGap;
        shelf = std::max(shelf, e->picture.height());
    }
    int height = y + shelf + kGap;
    // Rounds the height up to a multiple of 4: 408 stays, 409 becomes 412.
    height = (height + 3) / 4 * 4;
    Raster atlas(width_, height);
    for (const Place& p : places) atlas.Draw(p.entry->picture, p.x, p.y);

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path png = folder / (name_ + ".png"), json = folder / (name_ + ".json");
    std::vector<uint8_t> pixels = atlas.ToRgba8();
    if (!stbi_write_png(png.string().c_str(), width_, height, 4, pixels.data(), width_ * 4)) {
        std::fprintf(stderr, "art: cannot write %s\n", png.string().c_str());
        return false;
    }
    // Sprites listed by name.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.entry->name < b.entry->name; });
    std::ofstream out(json);
    out << "{\n  \"atlas\": \"" << name_ << "\",\n  \"width\": " << width_ << ",\n  \"height\": " << height
        << ",\n  \"sprites\": {\n";
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        const Border& b = p.entry->border;
        out << "    \"" << p.entry->name << "\": {\"x\": " << p.x << ", \"y\": " << p.y << ", \"w\": " << p.entry->picture.width()
            << ", \"h\": " << p.entry->picture.height();
        // Written as left, bottom, right, top; left out when the four are zero.
        if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0)
            out << ", \"border\": [" << b.left << ", " << b.bottom << ", " << b.right << ", " << b.top << "]";
        out << "}" << (i + 1 < places.size() ? "," : "") << "\n";
    }
    out << "  }\n}\n";
    if (!out) {
        std::fprintf(stderr, "art: cannot write %s\n", json.string().c_str());
        return false;
    }
    return true;
}

}  // namespace art
