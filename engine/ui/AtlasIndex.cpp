/*
 * Turns JSON atlas indexes into registered sprites. LoadAll gathers the index files and passes
 * them one by one to Load, which parses a file into a local list before handing its sprites to the
 * registry. Parse errors and sprites outside the atlas both travel as exceptions to one handler,
 * which logs them and makes Load return -1.
 */
#include "engine/ui/AtlasIndex.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/ui/Sprites.h"

namespace engine {

namespace AtlasIndex {

int Load(const std::filesystem::path& indexFile) {
    std::ifstream in(indexFile);
    if (!in) {
        Debug::LogError("AtlasIndex: cannot open " + indexFile.string());
        return -1;
    }
    std::vector<SpriteInfo> sprites;
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        const std::string atlas = doc.at("atlas").get<std::string>();
        const float width = doc.at("width").get<float>(), height = doc.at("height").get<float>();
        for (const auto& [name, s] : doc.at("sprites").items()) {
            SpriteInfo info{name, atlas, {s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                                          s.at("h").get<float>()}};
            const Rect& r = info.pixels;
            // Touching the far edge is allowed: in an atlas 512 wide, x 212 with w 300 ends at 512
            // and passes, while x 213 fails.
            if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > width || r.yMax() > height)
                throw std::runtime_error("sprite " + name + " lies outside the atlas");
            if (s.contains("border")) {
                const auto& b = s.at("border");
                info.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
            }
            sprites.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        Debug::LogError("AtlasIndex: " + indexFile.string() + ": " + e.what());
        return -1;
    }
    // Registration waits until the whole file has passed, so an error in its last sprite leaves
    // none of the earlier ones registered.
    for (auto& s : sprites) Sprites::Register(std::move(s));
    return static_cast<int>(sprites.size());
}

int LoadAll() {
    std::vector<std::filesystem::path> indexes;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the total is 0.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::root() / "Atlas", ec))
        if (entry.path().extension() == ".json") indexes.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the registration order repeatable.
    std::sort(indexes.begin(), indexes.end());
    int total = 0;
    // A failed index returns -1, which counts as 0 here, and the remaining files still load.
    for (const auto& file : indexes) total += std::max(0, Load(file));
    return total;
}

}  // namespace AtlasIndex

}  // namespace engine
