// A runtime with a physics world and builders for the shapes the tests use:
// boxes (floors, walls, bars, volumes) and coins (thin cylinders).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

constexpr float kCoinRadius = 0.5f;
constexpr float kCoinHeight = 0.15f;

class PhysicsFixture : public ::testing::Test {
public:
    explicit PhysicsFixture(uint64_t seed = 7) : runtime({.seed = seed}) {}

    engine::Runtime runtime;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();

    void Step(int frames) { runtime.RunFrames(frames); }

    // A static box collider.
    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPositionAndRotation(position, rotation);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    engine::GameObject* Trigger(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject* go = Box(name, position, size);
        go->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        return go;
    }

    // A dynamic coin, flat unless rotated, optionally under a parent.
    engine::GameObject* Coin(engine::Vector3 position, engine::Quaternion rotation = engine::Quaternion::identity(),
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("coin", parent);
        go->tag = "MyCoin";
        go->transform().SetPositionAndRotation(position, rotation);
        go->AddComponent<engine::Rigidbody>();
        auto* c = go->AddComponent<engine::CylinderCollider>();
        c->SetRadius(kCoinRadius);
        c->SetHeight(kCoinHeight);
        return go;
    }
};

}  // namespace physicstest
