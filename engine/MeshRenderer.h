// Draws a mesh at its object's transform with a simple lit material. Headless
// runs keep it as data; the renderer reads it when one is attached.
//
//   auto* mr = coin->AddComponent<MeshRenderer>();
//   mr->mesh = "coin_disc";                  // a name in engine::Meshes
//   mr->material.color = Color::Hex(0xE8B93A);
//   mr->material.metallic = 0.9f;
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Material {
    Color color = Color::white();
    float metallic = 0.0f;    // 0 dielectric .. 1 metal
    float smoothness = 0.5f;  // 0 rough .. 1 mirror
    Color emission = Color::clear();
    std::string texture;      // sprite name for the top face, empty for none
    Color rimColor = Color::clear();  // coin rims; clear uses `color`
};

class MeshRenderer : public Component {
public:
    std::string mesh;    // name in engine::Meshes
    Material material;
    bool castShadows = true;
};

}  // namespace engine
