// tt-art CONTENT_DIR: paints every sprite of the sprite table and writes the
// atlases (Atlas/NAME.png and NAME.json) under CONTENT_DIR. The build runs it
// whenever the tool's source changes; its output is committed.
#include <cstdio>
#include <map>

#include "tools/art/AtlasWriter.h"
#include "tools/art/Lettering.h"
#include "tools/art/SpriteTable.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tt-art CONTENT_DIR\n");
        return 2;
    }
    if (!art::LoadLetteringFont(TT_LETTERING_FONT)) return 1;
    const std::map<std::string, int> widths = {{"hud", 2048}, {"slot", 2048}, {"fruit", 1024}, {"coin", 1024}, {"luckydraw", 2048}, {"scratch", 1024}, {"cover", 640}};
    std::map<std::string, art::AtlasWriter> atlases;
    for (const auto& [name, width] : widths) atlases.emplace(name, art::AtlasWriter(name, width));
    for (art::SpriteRecipe& recipe : art::SpriteTable()) {
        auto it = atlases.find(recipe.atlas);
        if (it == atlases.end()) {
            std::fprintf(stderr, "tt-art: sprite %s names an unknown atlas %s\n", recipe.name.c_str(), recipe.atlas.c_str());
            return 1;
        }
        art::Raster picture(recipe.width, recipe.height);
        recipe.paint(picture);
        it->second.Add(recipe.name, std::move(picture), recipe.border);
    }
    for (const auto& [name, writer] : atlases)
        if (!writer.Write(std::filesystem::path(argv[1]) / "Atlas")) return 1;
    return 0;
}
