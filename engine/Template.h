// An object template: a builder that makes a fresh object tree, plus what
// callers read of the template without making one (its scale, mesh bounds).
//
//   engine::Template coin{"Coin1", [] { return BuildCoin(1); }, {0.8f, 0.1f, 0.8f}};
//   GameObject* c = engine::Instantiate(coin, &playField, position, rotation);
//
// Awake of the new components runs after the builder has returned and the
// copy has been placed, so builders can set inspector values freely.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    Template() = default;
    Template(std::string templateName, std::function<GameObject*()> builder, Vector3 scale = Vector3::one(),
             Bounds bounds = {})
        : name(std::move(templateName)), build(std::move(builder)), localScale(scale), meshBounds(bounds) {}

    std::string name;
    std::function<GameObject*()> build;  // makes the root, without a parent
    Vector3 localScale = Vector3::one();
    Bounds meshBounds;  // of the root's mesh, in its local units

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Under parent, keeping the template's own local pose.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Under parent, at a world position and rotation.
GameObject* Instantiate(const Template& t, Transform* parent, Vector3 position, Quaternion rotation);

}  // namespace engine
