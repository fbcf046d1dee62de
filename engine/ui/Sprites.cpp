/*
 * Keeps sprite descriptions in one map shared by the whole program, where registering a name again
 * replaces its entry. Lookups return copies, so a result outlives Clear.
 */
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// Built on the first call, so static initialisers elsewhere can register sprites in any order.
std::map<std::string, SpriteInfo>& Registry() {
    static std::map<std::string, SpriteInfo> sprites;
    return sprites;
}
}  // namespace

namespace Sprites {
void Register(SpriteInfo sprite) {
    std::string key = sprite.name;
    Registry()[key] = std::move(sprite);
}

std::optional<SpriteInfo> Find(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, info] : Registry()) names.push_back(name);
    return names;
}

void Clear() { Registry().clear(); }
}  // namespace Sprites

}  // namespace engine
