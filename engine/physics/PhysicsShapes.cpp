/*
 * Collider descriptions become Bullet shapes here, with the object's world scale worked into their
 * dimensions. Boxes, spheres and cylinders of equal size share one shape through a cache of weak
 * pointers, so a shape lives only as long as someone outside the cache holds it. Mesh shapes are
 * made anew for each call, either as exact triangles or as a convex hull. LocalPose then gives the
 * place of such a shape within its body.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Mesh.h"
#include "engine/physics/DiscShape.h"

namespace engine {

using namespace detail;

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::Primitive(int kind, Vector3 dims) {
    auto key = std::make_tuple(kind, dims.x, dims.y, dims.z);
    // An entry whose shape has died fails to lock and is made again below. Keys compare the floats
    // exactly, so nearly equal sizes do not share.
    if (auto it = shapeCache.find(key); it != shapeCache.end())
        if (auto shape = it->second.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape;
    switch (static_cast<detail::ColliderShape::Kind>(kind)) {
        case detail::ColliderShape::Kind::Box: {
            btVector3 h = ToBt(dims);
            shape.reset(new btBoxShape(h));
            // The margin is derived from the thinnest half extent: (0.5, 0.1, 0.5) passes 0.1.
            shape->setMargin(MarginFor(h.minAxis() == 0 ? h.x() : h.minAxis() == 1 ? h.y() : h.z()));
            break;
        }
        case detail::ColliderShape::Kind::Sphere: shape.reset(new btSphereShape(dims.x)); break;
        default: {
            // x is the radius and y half the height, so the radius fills both the x and z extents.
            shape.reset(new DiscShape(btVector3(dims.x, dims.y, dims.x)));
            shape->setMargin(MarginFor(std::min(dims.x, dims.y)));
            break;
        }
    }
    // Dead entries are swept on each miss, which keeps the cache from growing as sizes change.
    std::erase_if(shapeCache, [](const auto& entry) { return entry.second.expired(); });
    shapeCache[key] = shape;
    return shape;
}

// The collider's shape at the given world scale, or null (logged) when it
// cannot be made. A static mesh keeps its triangles in `body`.
std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const detail::ColliderShape& s, Vector3 scale, PhysicsBody& body,
                                            bool mayBeConcave) {
    using SK = detail::ColliderShape::Kind;
    // Primitives ignore mirroring, so a scale of -2 counts as 2; the mesh cases below use the
    // signed scale.
    const Vector3 a = Abs(scale);
    constexpr float kMin = 1e-4f;
    switch (s.kind) {
        case SK::Box: {
            Vector3 h = Vector3::Scale(s.size, a) * 0.5f;
            // A flat or zero-scaled axis still gets a half extent of 0.0001.
            return Primitive(static_cast<int>(s.kind), {std::max(h.x, kMin), std::max(h.y, kMin), std::max(h.z, kMin)});
        }
        case SK::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            return Primitive(static_cast<int>(s.kind), {std::max(s.radius * std::max({a.x, a.y, a.z}), kMin), 0, 0});
        case SK::Cylinder:
            return Primitive(static_cast<int>(s.kind),
                             {std::max(s.radius * std::max(a.x, a.z), kMin), std::max(s.height * 0.5f * a.y, kMin), 0});
        case SK::Mesh:
        case SK::ConvexMesh: {
            const MeshData* mesh = Meshes::Find(s.mesh);
            if (!mesh || mesh->positions.empty()) {
                Debug::LogError("MeshCollider on " + body.object->name + ": no mesh named \"" + s.mesh + "\"");
                return nullptr;
            }
            if (s.kind == SK::Mesh && mayBeConcave && mesh->indices.size() >= 3) {
                // Bullet's triangle shape only points to this data, so the body must keep it for
                // as long as the shape is in use.
                auto& triangles = body.triangles.emplace_back(std::make_unique<btTriangleMesh>());
                // Leftover indices are skipped: 7 indices make two triangles.
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                    btVector3 p[3];
                    for (int k = 0; k < 3; ++k) p[k] = ToBt(Vector3::Scale(mesh->positions[mesh->indices[i + k]], scale));
                    triangles->addTriangle(p[0], p[1], p[2], true);
                }
                return std::shared_ptr<btCollisionShape>(new btBvhTriangleMeshShape(triangles.get(), true));
            }
            if (s.kind == SK::Mesh)
                Debug::LogWarning("MeshCollider on " + body.object->name +
                                  ": a moving body's mesh collides as its convex hull");
            auto* hull = new btConvexHullShape();
            // False puts off the bounds update, which is done once after the loop instead of for
            // every point.
            for (const Vector3& p : mesh->positions) hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            return std::shared_ptr<btCollisionShape>(hull);
        }
    }
    return nullptr;
}

// The collider's pose relative to the body's origin (at the body's pose).
btTransform PhysicsWorld::Impl::LocalPose(const Collider& c, const detail::ColliderShape& s, const btTransform& bodyPose) {
    const Transform& t = c.transform();
    btTransform colliderPose(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(s.center)));
    // With no rotation, a body at x = 5 and a collider at x = 7 give an offset of 2.
    return bodyPose.inverse() * colliderPose;
}

}  // namespace engine
