// The piece templates of the board: nine coins, 24 fruits and the
// super-shake piece. Coins share one disc mesh and differ in scale, face and
// colour; fruits are thick tokens with the fruit on both caps; the super
// shake is a black bomb with a fuse.
#include <string>

#include "board/BoardLayers.h"
#include "board/CoinEffect.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/BoardScene.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Unit shapes, scaled by each template.
constexpr float kDiscRadius = 0.5f, kDiscHeight = 0.2f;
constexpr float kTokenRadius = 0.5f, kTokenHeight = 0.3f;
constexpr float kBombRadius = 0.5f, kBombColliderHeight = 1.0f;  // the collider spans the sphere's height

const engine::PhysicMaterial kPieceMaterial{.friction = 0.45f, .rollingFriction = 0.0f, .restitution = 0.05f};
// A big heap is one island, which sleeps only when every piece in it is slow:
// these speeds let a resting heap's last tremor count as rest (units/s, rad/s),
// and the angular drag (1/s) damps that tremor.
constexpr float kSleepLinear = 0.4f, kSleepAngular = 1.2f, kAngularDrag = 0.5f;

struct CoinLook {
    const char* name;
    Vector3 scale;  // radius 0.5 x, thickness 0.2 y before scale
    Color color;
    int value;      // face value in cents, as the coin table shows it
};

// Coin IDs 1-9. Entries 0-2 are also the scales of piece sizes 1-3, so they grow.
const CoinLook kCoins[9] = {
    {"Nickel", {0.80f, 0.60f, 0.80f}, Color::Hex(0xF2B21C), 5},
    {"Dime", {0.92f, 0.65f, 0.92f}, Color::Hex(0xC0C8D0), 10},
    {"Quarter", {1.04f, 0.70f, 1.04f}, Color::Hex(0x3AC07A), 25},
    {"HalfDollar", {0.88f, 0.65f, 0.88f}, Color::Hex(0x3A8AE0), 50},
    {"SilverDollar", {0.98f, 0.70f, 0.98f}, Color::Hex(0xE04A4A), 100},
    {"CopperCash", {0.84f, 0.60f, 0.84f}, Color::Hex(0x9A5AE0), 1},
    {"SilverCash", {0.90f, 0.65f, 0.90f}, Color::Hex(0xD07A4A), 2},
    {"GoldCash", {0.96f, 0.70f, 0.96f}, Color::Hex(0xE04A4A), 20},
    {"Token", {0.86f, 0.75f, 0.86f}, Color::Hex(0xF2B21C), 1},
};

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

GameObject* NewPiece(const std::string& name, Vector3 scale, CoinEffect::Effect kind, int value) {
    GameObject* go = GameObject::Create(name);
    go->tag = "MyCoin";
    go->layer = BoardLayers::Pieces;
    go->transform().SetLocalScale(scale);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetSleepThresholds(kSleepLinear, kSleepAngular);
    body->SetAngularDrag(kAngularDrag);
    auto* coin = go->AddComponent<CoinEffect>();
    coin->typeOfCoin = kind;
    coin->coinValue = value;
    coin->alreadyOnPlayField = true;
    return go;
}

void Disc(GameObject* go, float radius, float height) {
    auto* collider = go->AddComponent<engine::CylinderCollider>();
    collider->SetRadius(radius);
    collider->SetHeight(height);
    collider->SetMaterial(kPieceMaterial);
}

GameObject* BuildCoin(int coinID) {
    const CoinLook& look = kCoins[coinID - 1];
    // Every coin kind carries rewards from the tables, which only regular coins credit.
    GameObject* go = NewPiece(look.name, look.scale, CoinEffect::Effect::RegularCoin, look.value);
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->mesh = "piece_disc";
    mr->material.color = look.color;
    mr->material.rimColor = Darker(look.color, 0.8f);
    mr->material.metallic = 0.9f;
    mr->material.smoothness = 0.75f;
    mr->material.texture = "coin_face_" + std::to_string(coinID);
    Disc(go, kDiscRadius, kDiscHeight);
    return go;
}

GameObject* BuildFruit(int fruitID) {
    GameObject* go = NewPiece("Fruit" + std::to_string(fruitID), {1.1f, 1.0f, 1.1f}, CoinEffect::Effect::Fruit, 1);
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->mesh = "piece_token";
    mr->material.color = Color::Hex(0xFFF6E0);
    mr->material.rimColor = Color::Hex(0xF08AB0);
    mr->material.metallic = 0.05f;
    mr->material.smoothness = 0.6f;
    mr->material.texture = "fruit_" + std::to_string(fruitID);
    Disc(go, kTokenRadius, kTokenHeight);
    return go;
}

GameObject* BuildSuperShake() {
    GameObject* go = NewPiece("SuperShake", {0.9f, 0.75f, 0.9f}, CoinEffect::Effect::SuperShake, 1);
    go->GetComponent<engine::Rigidbody>()->SetMass(2.0f);
    auto* body = go->AddComponent<engine::MeshRenderer>();
    body->mesh = "piece_bomb";
    body->material.color = Color::Hex(0x22232A);
    body->material.metallic = 0.4f;
    body->material.smoothness = 0.8f;
    Disc(go, kBombRadius, kBombColliderHeight);
    GameObject* fuse = GameObject::Create("Fuse", &go->transform());
    fuse->transform().SetLocalPosition({0.08f, 0.55f, 0});
    fuse->transform().SetLocalEulerAngles({0, 0, -20});
    auto* fuseLook = fuse->AddComponent<engine::MeshRenderer>();
    fuseLook->mesh = "piece_fuse";
    fuseLook->material.color = Color::Hex(0xC8A060);
    GameObject* spark = GameObject::Create("Spark", &fuse->transform());
    spark->transform().SetLocalPosition({0, 0.14f, 0});
    auto* sparkLook = spark->AddComponent<engine::MeshRenderer>();
    sparkLook->mesh = "piece_spark";
    sparkLook->material.color = Color::Hex(0xFFB030);
    sparkLook->material.emission = Color::Hex(0xFF7A10);
    return go;
}

void RegisterPieceMeshes() {
    engine::Meshes::Register("piece_disc", engine::MeshData::Cylinder(kDiscRadius, kDiscHeight, 32));
    engine::Meshes::Register("piece_token", engine::MeshData::Cylinder(kTokenRadius, kTokenHeight, 32));
    engine::Meshes::Register("piece_bomb", engine::MeshData::Sphere(kBombRadius));
    engine::Meshes::Register("piece_fuse", engine::MeshData::Cylinder(0.05f, 0.25f, 8));
    engine::Meshes::Register("piece_spark", engine::MeshData::Sphere(0.07f, 6, 8));
}

}  // namespace

std::vector<engine::Template> PieceTemplates() {
    RegisterPieceMeshes();
    std::vector<engine::Template> templates;
    const engine::Bounds disc = engine::Meshes::Find("piece_disc")->bounds();
    for (int coinID = 1; coinID <= 9; ++coinID)
        templates.emplace_back(kCoins[coinID - 1].name, [coinID] { return BuildCoin(coinID); }, kCoins[coinID - 1].scale, disc);
    const engine::Bounds token = engine::Meshes::Find("piece_token")->bounds();
    for (int fruitID = 1; fruitID <= 24; ++fruitID)
        templates.emplace_back("Fruit" + std::to_string(fruitID), [fruitID] { return BuildFruit(fruitID); },
                               Vector3{1.1f, 1.0f, 1.1f}, token);
    templates.emplace_back("SuperShake", [] { return BuildSuperShake(); }, Vector3{0.9f, 0.75f, 0.9f},
                           engine::Meshes::Find("piece_bomb")->bounds());
    return templates;
}
