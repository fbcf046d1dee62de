/*
 * Compares names exactly, case included, and stops at the first matching child.
 */
#include "common/Tools.h"

#include "engine/GameObject.h"

bool Tools::doesExistInList(std::string_view name, const engine::Transform& transform) {
    for (engine::Transform* child : transform.children())
        if (child->gameObject().name == name) return true;
    return false;
}
