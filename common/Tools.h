// Small scene-object utilities.
#pragma once

#include <string_view>

namespace engine {
class Transform;
}

class Tools {
public:
    // True when a direct child of `transform` (not a grandchild) is named `name`.
    static bool doesExistInList(std::string_view name, const engine::Transform& transform);
};
