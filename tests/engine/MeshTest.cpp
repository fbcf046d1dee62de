#include <gtest/gtest.h>

#include "engine/Mesh.h"

using namespace engine;

namespace {

struct NamedMesh {
    const char* name;
    MeshData mesh;
};

// Every triangle's right-hand normal points the way its vertex normals do
// (outward): the renderer's front faces and physics' triangle normals rely on it.
TEST(MeshTest, TrianglesFaceOutwardAlongTheirNormals) {
    const NamedMesh meshes[] = {{"box", MeshData::Box({2, 1, 3})},
                                {"cylinder", MeshData::Cylinder(0.5f, 0.1f, 24)},
                                {"sphere", MeshData::Sphere(1.0f, 8, 12)}};
    for (const auto& [name, m] : meshes) {
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            if (n.sqrMagnitude() < 1e-12f) continue;  // degenerate sliver at a sphere's pole
            const Vector3 vertexNormal = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            EXPECT_GT(Vector3::Dot(n, vertexNormal), 0) << name << " triangle " << t / 3;
            EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3), 0) << name << " triangle " << t / 3 << " faces inward";
        }
    }
}

// A picture on a coin reads the same way up from above and from below: seen
// from outside, u grows to the viewer's right on both caps.
TEST(MeshTest, CylinderCapsMapPicturesUnmirrored) {
    MeshData m = MeshData::Cylinder(1.0f, 0.2f, 16);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3 p = m.positions[i];
        const Vector3 n = m.normals[i];
        if (std::fabs(n.y) < 0.99f || std::fabs(p.x) < 0.5f) continue;
        // Looking down at the top cap +x is right; looking up at the bottom cap +x is left.
        const float right = n.y > 0 ? p.x : -p.x;
        EXPECT_EQ(m.uvs[i].x > 0.5f, right > 0) << "vertex " << i << (n.y > 0 ? " (top)" : " (bottom)");
        EXPECT_EQ(m.uvs[i].y > 0.5f, p.z > 0) << "vertex " << i;
    }
}

}  // namespace
