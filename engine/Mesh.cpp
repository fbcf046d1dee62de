/*
 * Builds box, cylinder and sphere meshes centred on the origin, and keeps named meshes in one
 * process-wide map. Indices refer to a vertex's place in the arrays, so positions, normals and uvs
 * must be pushed together. Vertices are repeated where faces need different normals or where a uv
 * seam closes. Register moves a finished mesh into the map, and Find hands out a pointer to that
 * stored copy.
 */
#include "engine/Mesh.h"

#include <cmath>
#include <map>

namespace engine {

Bounds MeshData::bounds() const {
    // positions[0] seeds both corners below, so a mesh without vertices has to leave here with a
    // default Bounds.
    if (positions.empty()) return {};
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Centre and half-size, not the two corners: x from -1 to 3 gives centre 1 and extent 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

MeshData MeshData::Box(Vector3 size) {
    MeshData m;
    Vector3 h = size * 0.5f;
    // Each face: normal, then two axes spanning it (right-handed seen from outside).
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                 {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        uint32_t base = static_cast<uint32_t>(m.positions.size());
        const Vector3 n = f[0], u = f[1], v = f[2];
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            Vector3 p = n + u * su[i] + v * sv[i];
            // p has -1 or 1 on each axis, so half the size scales it to the corner: for size {8,
            // 0.4, 10}, {1, -1, -1} becomes {4, -0.2, -5}.
            m.positions.push_back(Vector3::Scale(p, h));
            m.normals.push_back(n);
            m.uvs.push_back({(su[i] + 1) * 0.5f, (sv[i] + 1) * 0.5f});
        }
        // Wind so that the front face is seen from outside (left-handed, y up).
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

MeshData MeshData::Cylinder(float radius, float height, int segments) {
    MeshData m;
    const float h = height * 0.5f;
    // Appends segments + 1 vertices and returns the index of the first. The last one repeats the
    // first position so that u can reach 1 at the seam instead of wrapping back to 0.
    auto ring = [&](float y, Vector3 normalOverride, bool useOverride) {
        uint32_t start = static_cast<uint32_t>(m.positions.size());
        // Seen from below, +x points left: the bottom cap mirrors u.
        const float uSign = normalOverride.y < 0 ? -1.0f : 1.0f;
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            m.positions.push_back({c * radius, y, s * radius});
            m.normals.push_back(useOverride ? normalOverride : Vector3{c, 0, s});
            m.uvs.push_back(useOverride ? Vector2{0.5f + 0.5f * uSign * c, 0.5f + 0.5f * s}
                                        : Vector2{static_cast<float>(i) / static_cast<float>(segments), y > 0 ? 1.0f : 0.0f});
        }
        return start;
    };
    uint32_t bottom = ring(-h, {}, false), top = ring(h, {}, false);
    for (int i = 0; i < segments; ++i) {
        uint32_t a = bottom + i, b = bottom + i + 1, c = top + i, d = top + i + 1;
        m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        Vector3 n{0, cap ? 1.0f : -1.0f, 0};
        // Caps need vertices of their own because the side normals are radial. With 32 segments
        // that makes 66 side vertices plus 34 per cap, 134 in all.
        uint32_t centre = static_cast<uint32_t>(m.positions.size());
        m.positions.push_back({0, y, 0});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f, 0.5f});
        uint32_t edge = ring(y, n, true);
        for (int i = 0; i < segments; ++i) {
            // The angle runs from +x towards +z, so taking i + 1 before i turns the triangle up;
            // the bottom cap needs the opposite order.
            if (cap)
                m.indices.insert(m.indices.end(), {centre, edge + i + 1, edge + i});
            else
                m.indices.insert(m.indices.end(), {centre, edge + i, edge + i + 1});
        }
    }
    return m;
}

MeshData MeshData::Sphere(float radius, int rings, int segments) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        // phi goes from the +y pole down to -y, so v is 0 at the top, the reverse of the
        // cylinder's side.
        float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments the stride is 25, so r = 1, s = 2 gives a = 27, b = 28, c = 52, d =
            // 53. At each pole one of the two triangles collapses to no area.
            uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    return m;
}

namespace Meshes {
namespace {
std::map<std::string, std::shared_ptr<const MeshData>>& Registry() {
    // Built on first call, so meshes can be registered during static initialisation.
    static std::map<std::string, std::shared_ptr<const MeshData>> meshes;
    return meshes;
}
}  // namespace

void Register(const std::string& name, MeshData mesh) {
    // A repeated name replaces the old mesh and frees it, which ends the life of pointers Find
    // gave out for it.
    Registry()[name] = std::make_shared<const MeshData>(std::move(mesh));
}

const MeshData* Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}
}  // namespace Meshes

}  // namespace engine
