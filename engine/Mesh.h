// Triangle meshes: the shapes the renderer draws and that physics can use for
// static-mesh and convex colliders. Meshes are values; content registers the
// ones it names (fruits, the board) in the process-wide registry.
//
//   engine::Meshes::Register("board", engine::MeshData::Box({8, 0.4f, 10}));
//   const engine::MeshData* m = engine::Meshes::Find("board");
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position
    std::vector<Vector2> uvs;      // one per position, may be empty
    // Three per triangle (a, b, c) with cross(b - a, c - a) pointing outward:
    // clockwise as seen from outside in this left-handed space, the front
    // face the renderer draws.
    std::vector<uint32_t> indices;

    Bounds bounds() const;

    // Centred on the origin.
    static MeshData Box(Vector3 size);
    // Axis along y; `segments` around. Each cap's uv maps the unit square onto
    // the disc so that a picture reads unmirrored seen from outside.
    static MeshData Cylinder(float radius, float height, int segments = 32);
    static MeshData Sphere(float radius, int rings = 12, int segments = 24);
};

namespace Meshes {
void Register(const std::string& name, MeshData mesh);
// The registered mesh, or null.
const MeshData* Find(const std::string& name);
}  // namespace Meshes

}  // namespace engine
