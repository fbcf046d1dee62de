#include "scenes/BoardScene.h"

#include <cmath>
#include <string>

#include "board/BoardLayers.h"
#include "board/BucketCoinCollector.h"
#include "board/Bumpers.h"
#include "board/CoinDestroyer.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "board/CollectBoxCheck.h"
#include "board/CollectBoxCtrl.h"
#include "board/EffectsManager.h"
#include "board/HideAfter.h"
#include "economy/PreCoinData.h"
#include "board/Pusher.h"
#include "board/SaveManager.h"
#include "board/Spinner.h"
#include "board/TouchClickArea.h"
#include "common/AudioManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Platform.h"
#include "scenes/BoardPanels.h"
#include "scenes/LDRecommendPanel.h"
#include "scenes/MainHud.h"
#include "scenes/MessagePanels.h"
#include "scenes/UiKit.h"
#include "ui/BigWinCelebration.h"
#include "ui/FirstTapHint.h"
#include "ui/MainMenu.h"
#include "ui/ScreenUnit.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

using namespace BoardGeometry;

const engine::PhysicMaterial kBoardMaterial{.friction = 0.35f, .restitution = 0.05f};
const engine::PhysicMaterial kPusherMaterial{.friction = 0.3f, .restitution = 0.0f};

engine::Material Look(Color color, float metallic, float smoothness) {
    engine::Material m;
    m.color = color;
    m.metallic = metallic;
    m.smoothness = smoothness;
    return m;
}

// A box with its own mesh, at a local position under parent; with a collider unless `visualOnly`.
GameObject* Block(const std::string& name, engine::Transform* parent, Vector3 center, Vector3 size,
                  const engine::Material& look, bool visualOnly = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(center);
    const std::string mesh = "board_" + name;
    engine::Meshes::Register(mesh, engine::MeshData::Box(size));
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->mesh = mesh;
    mr->material = look;
    if (!visualOnly) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetMaterial(kBoardMaterial);
    }
    return go;
}

// A trigger box that only pieces enter.
GameObject* Volume(const std::string& name, engine::Transform* parent, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = BoardLayers::Collectors;
    go->transform().SetLocalPosition(center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
}

GameObject* Marker(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go;
}

// A short board animation: an inactive sparkle that the board manager shows.
GameObject* Sparkle(const std::string& name, Vector3 position, Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->loop = true;
    particles->playOnAwake = true;
    particles->sprite = "fx_spark";
    particles->color = color;
    particles->startSize = 0.35f;
    particles->burstCount = 30;
    go->SetActive(false);
    return go;
}

// A burst of gold sparks that removes itself: shown on the ledge where a credited piece went over.
engine::Template CreditBurst() {
    return engine::Template("CreditBurst", [] {
        GameObject* go = GameObject::Create("CreditBurst");
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = true;
        particles->sprite = "fx_spark";
        particles->color = Color::Hex(0xFFE070);
        particles->startSize = 0.3f;
        particles->startSpeed = 1.5f;
        particles->burstCount = 12;
        particles->duration = 0.6f;
        go->AddComponent<HideAfter>()->hideAfterTime = 0.8f;
        return go;
    });
}

// Two big gold star coins on the back wall's corners, beside the slot machine, turning slowly.
void Ornaments(engine::Transform* machine) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject* go = GameObject::Create(side < 0 ? "OrnamentLeft" : "OrnamentRight", machine);
        go->transform().SetLocalPosition({kFloorBackX + 0.2f, 4.2f, side * (kHalfWidth + 0.1f)});
        go->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));  // the disc stands up, facing the ledge
        go->transform().SetLocalScale({1.3f, 0.5f, 1.3f});
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->mesh = "piece_disc";
        mr->material.color = Color::Hex(0xF2B21C);
        mr->material.rimColor = Color::Hex(0xB8860B);
        mr->material.metallic = 0.9f;
        mr->material.smoothness = 0.75f;
        mr->material.texture = "coin_face_1";
        // The box gives the turn its centre; disabled, it stays out of the physics world.
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 0.2f, 1});
        box->SetEnabled(false);
        auto* spinner = go->AddComponent<Spinner>();
        spinner->rotationSpeed = side * 40;
        spinner->spinDirection = Vector3::up();
    }
}

// Below the ledge: the front panel the collect box runs along (with its
// track), the dark chute under the box into which missed pieces drop, and
// the sides and the lip that close it, wide enough for the box's tips.
// Looks only: the box, the ledge and the collectors below do the physics.
void LowerCabinet(engine::Transform* m, const engine::Material& cabinet, const engine::Material& brass,
                  const engine::Material& chrome) {
    constexpr float halfWidth = kHalfWidth + 1.0f;
    constexpr float floorTop = -2.7f, front = -1.6f;
    const float width = 2 * halfWidth;
    Block("Apron", m, {-0.05f, (floorTop - 0.4f) / 2, 0}, {0.1f, -0.4f - floorTop, width}, cabinet, true);
    Block("BoxTrack", m, {-0.12f, kBoxLeft.y - 0.1f, 0}, {0.04f, 0.16f, 2 * kBoxLeft.z + 0.6f}, chrome, true);
    Block("Chute", m, {front / 2, floorTop - 0.05f, 0}, {-front, 0.1f, width}, Look(Color::Hex(0x2E103C), 0.0f, 0.0f), true);
    Block("ChuteLip", m, {front - 0.05f, floorTop + 0.15f, 0}, {0.1f, 0.3f, width + 0.4f}, cabinet, true);
    Block("ChuteLipTrim", m, {front - 0.05f, floorTop + 0.32f, 0}, {0.14f, 0.04f, width + 0.4f}, brass, true);
    for (float side : {-1.0f, 1.0f})
        Block(side < 0 ? "ChuteSideLeft" : "ChuteSideRight", m, {front / 2, (floorTop - 0.4f) / 2, side * (halfWidth + 0.1f)},
              {-front, -0.4f - floorTop, 0.2f}, cabinet, true);
}

// What makes the box read as a box in any pose: a dark red lining inside,
// a chrome rim along the walls' tops and a darker plate under the floor.
void BoxTrim(engine::Transform* box) {
    const engine::Material lining = Look(Color::Hex(0xA02818), 0.2f, 0.3f);
    const engine::Material rim = Look(Color::Hex(0xF4F6FA), 0.95f, 0.85f);
    Block("BoxLining", box, {0, -0.305f, 0}, {1.7f, 0.01f, 1.2f}, lining, true);
    for (float side : {-1.0f, 1.0f}) {
        Block(side < 0 ? "BoxLiningL" : "BoxLiningR", box, {side * 0.855f, 0, 0}, {0.01f, 0.6f, 1.2f}, lining, true);
        Block(side < 0 ? "BoxLiningF" : "BoxLiningB", box, {0, 0, side * 0.605f}, {1.7f, 0.6f, 0.01f}, lining, true);
        Block(side < 0 ? "BoxRimL" : "BoxRimR", box, {side * 0.9f, 0.36f, 0}, {0.12f, 0.04f, 1.34f}, rim, true);
        Block(side < 0 ? "BoxRimF" : "BoxRimB", box, {0, 0.36f, side * 0.65f}, {1.84f, 0.04f, 0.12f}, rim, true);
    }
    Block("BoxUnderside", box, {0, -0.395f, 0}, {1.8f, 0.01f, 1.3f}, Look(Color::Hex(0x8A5A10), 0.5f, 0.4f), true);
}

void Physics() {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    physics.SetGravity(Gravity());
    // The tap area is only cast onto; the volumes see pieces only.
    for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer) {
        physics.IgnoreLayerCollision(BoardLayers::TapArea, layer);
        if (layer != BoardLayers::Pieces) physics.IgnoreLayerCollision(BoardLayers::Collectors, layer);
    }
}

// The collect box: half its size in its own axes (x across the board, y up,
// z the depth) and the bottom of its floor below its centre.
constexpr Vector3 kBoxHalfSize{0.94f, 0.35f, 0.69f};
constexpr float kBoxBottom = -0.39f;
// The raised bumper walls' top (lowered, their top is flush with the floor).
constexpr float kRaisedWallTop = Bumpers::hightHeight - Bumpers::lowHeight;

// Where the board camera stands: looking down kCameraPitch degrees along +x
// at kCameraTarget from kCameraDistance away. On a 16:9 screen (its field of
// view as set) the walls, the ledge and the collect box's whole run lie
// between the HUD's top and bottom bands; ScreenUnit widens the view where
// another shape would crop them.
constexpr float kCameraPitch = 48;
constexpr Vector3 kCameraTarget{3.4f, -0.2f, 0};
constexpr float kCameraDistance = 15.8f;

// The collect box's corners through its whole run and both tips (world
// points), which the camera keeps in view.
std::vector<Vector3> BoxRunExtent(Vector3 halfSize, float bottom) {
    std::vector<Vector3> points;
    for (const Vector3& end : {kBoxLeft, kBoxRight})
        for (float angle = 0; angle <= 90; angle += 10)
            for (float x : {-halfSize.x, halfSize.x})
                for (float y : {bottom, halfSize.y})
                    for (float z : {-halfSize.z, halfSize.z}) {
                        // The box turns about its depth axis (world x): its width runs along z.
                        const Quaternion tip = Quaternion::AngleAxis(end.z > 0 ? angle : -angle, Vector3::right());
                        points.push_back(end + tip * Vector3{z, y, x});
                    }
    return points;
}

ScreenUnit* CameraAndLights() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    const Quaternion look = Quaternion::Euler(kCameraPitch, 90, 0);
    cam->transform().SetPositionAndRotation(kCameraTarget - (look * Vector3::forward()) * kCameraDistance, look);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = Color::Hex(0x2A1E4A);
    // The board's reward sound plays here, a little below the prizes' fanfares.
    cam->AddComponent<engine::AudioSource>()->volume = 0.7f;
    auto* unit = cam->AddComponent<ScreenUnit>();
    for (float side : {-1.0f, 1.0f}) {
        const float outside = side * (kHalfWidth + 0.4f);  // the walls' outer faces
        for (const Vector3& p : {Vector3{kLedgeX, 0, outside}, Vector3{kLedgeX, kRaisedWallTop, outside},
                                 Vector3{kOpenSidesToX, kRaisedWallTop, outside}, Vector3{kBackFace, 1.5f, outside}})
            unit->keepInView.push_back(p);
    }
    for (const Vector3& p : BoxRunExtent(kBoxHalfSize, kBoxBottom)) unit->keepInView.push_back(p);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles({55, 120, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Color::Hex(0xFFF2E0);
    light->intensity = 1.2f;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform().SetPosition({2, 4, 0});
    auto* point = lamp->AddComponent<engine::Light>();
    point->type = engine::Light::Type::Point;
    point->color = Color::Hex(0xFFB060);
    point->intensity = 0.8f;
    point->range = 10;
    return unit;
}

// Where the tap hints point, canvas units from the screen's centre: the drop zone.
constexpr engine::Vector2 kTapHintAt{110, -40};

GameObject* TapHint() {
    GameObject* canvas = GameObject::Create("BoardCanvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* hint = GameObject::Create("TapHere", &canvas->transform());
    auto* rt = hint->AddComponent<engine::RectTransform>();
    rt->SetAnchorsAt({0.5f, 0.5f}, {220, 220});
    rt->SetAnchoredPosition(kTapHintAt);
    auto* image = hint->AddComponent<engine::Image>();
    image->sprite = "tap_hand";
    image->raycastTarget = false;  // taps go through to the board

    // The first-time hint: the same hand, and beside it what a tap does.
    GameObject* first = uikit::Centered("FirstTapHint", canvas, {10, 10}, kTapHintAt);
    GameObject* hand = uikit::Centered("Hand", first, {220, 220});
    uikit::AddImage(hand, "tap_hand");
    GameObject* pill = uikit::Centered("Label", first, {400, 84}, {-250, 150});
    uikit::AddImage(pill, "label_solid", true);
    uikit::AddText(uikit::Centered("Text", pill, {360, 64}), "Tap to drop a coin", 40, uikit::kCream);
    first->AddComponent<FirstTapHint>()->hand = hand;
    return hint;
}

// The court clear's moment over the board: two coin showers from the sides,
// gold sparks over the middle and a warm light that pulses; hidden until a court clear.
GameObject* Celebration() {
    GameObject* root = GameObject::Create("Celebration");
    auto shower = [root](const std::string& name, Vector3 at, const std::string& sprite, Color color, float size,
                         float speed, int count) {
        GameObject* go = GameObject::Create(name, &root->transform());
        go->transform().SetPosition(at);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->loop = true;
        particles->sprite = sprite;
        particles->color = color;
        particles->startSize = size;
        particles->startSpeed = speed;
        particles->burstCount = count;
        particles->duration = 1.6f;
    };
    shower("CoinShowerLeft", {1.5f, 0.5f, kHalfWidth - 0.5f}, "icon_coin", Color::white(), 0.9f, 4.5f, 26);
    shower("CoinShowerRight", {1.5f, 0.5f, -(kHalfWidth - 0.5f)}, "icon_coin", Color::white(), 0.9f, 4.5f, 26);
    shower("Sparks", {2.0f, 1.0f, 0}, "fx_spark", Color::Hex(0xFFE070), 0.5f, 3.5f, 40);
    GameObject* lamp = GameObject::Create("CelebrationLight", &root->transform());
    lamp->transform().SetPosition({2.0f, 5.0f, 0});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = Color::Hex(0xFFD860);
    light->range = 12;
    lamp->AddComponent<engine::Animator>()->AddState(
        {.name = "pulse", .length = 0.5f, .loop = true, .apply = [](GameObject& go, float t) {
             if (auto* l = go.GetComponent<engine::Light>()) l->intensity = 0.4f + 0.5f * std::sin(t / 0.5f * engine::Mathf::PI);
         }});
    root->SetActive(false);
    return root;
}

// The jackpot's moment over the board: coins thrown from under the slot
// machine across the board, a spray of gold sparks and a bright flash that
// fades; hidden until a jackpot.
GameObject* JackpotBurst() {
    GameObject* root = GameObject::Create("JackpotBurst");
    auto burst = [root](const std::string& name, Vector3 at, const std::string& sprite, Color color, float size,
                        float speed, int count) {
        GameObject* go = GameObject::Create(name, &root->transform());
        go->transform().SetPosition(at);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->sprite = sprite;
        particles->color = color;
        particles->startSize = size;
        particles->startSpeed = speed;
        particles->burstCount = count;
        particles->duration = BigWinCelebration::kJackpotSeconds;
    };
    burst("JackpotCoins", {kBackFace - 1.0f, 2.0f, 0}, "icon_coin", Color::white(), 1.0f, 6.0f, 48);
    burst("JackpotSparks", {kBackFace - 1.0f, 2.5f, 0}, "fx_spark", Color::Hex(0xFFF0A0), 0.6f, 5.0f, 60);
    GameObject* flash = GameObject::Create("JackpotFlash", &root->transform());
    flash->transform().SetPosition({3.0f, 5.0f, 0});
    auto* light = flash->AddComponent<engine::Light>();
    light->type = engine::Light::Type::Point;
    light->color = Color::Hex(0xFFF0C0);
    light->range = 14;
    flash->AddComponent<engine::Animator>()->AddState(
        {.name = "flash", .length = BigWinCelebration::kJackpotSeconds, .apply = [](GameObject& go, float t) {
             const float u = t / BigWinCelebration::kJackpotSeconds;
             if (auto* l = go.GetComponent<engine::Light>())
                 l->intensity = 1.6f * (1 - u) * (0.75f + 0.25f * std::cos(t * 6 * engine::Mathf::PI));
         }});
    root->SetActive(false);
    return root;
}

}  // namespace

engine::Vector3 BoardGeometry::Gravity() {
    const float a = kTiltDegrees * engine::Mathf::Deg2Rad;
    return {-9.81f * std::sin(a), -9.81f * std::cos(a), 0};
}

void BuildBoard() {
    Physics();
    ScreenUnit* screenUnit = CameraAndLights();

    GameObject* audio = GameObject::Create("AudioManager");
    auto* sounds = audio->AddComponent<AudioManager>();
    sounds->soundAudioSources = audio->AddComponent<engine::AudioSource>();
    sounds->audioSources.push_back(sounds->soundAudioSources);
    sounds->music = "music_board";

    // ---- the machine -------------------------------------------------------------
    const engine::Material floorLook = Look(Color::Hex(0x3B4A8A), 0.3f, 0.5f);
    const engine::Material chrome = Look(Color::Hex(0xE0E4EA), 0.95f, 0.8f);
    const engine::Material brass = Look(BoardLook::kBrass, 0.8f, 0.6f);
    const engine::Material cabinet = Look(BoardLook::kCabinet, 0.2f, 0.4f);
    GameObject* machine = GameObject::Create("Machine");
    engine::Transform* m = &machine->transform();
    const float width = 2 * kHalfWidth;
    Block("Floor", m, {(0.3f + kFloorBackX) / 2, -0.2f, 0}, {kFloorBackX - 0.3f, 0.4f, width}, floorLook)->tag = "Floor";
    Block("Ledge", m, {0.15f, -0.2f, 0}, {0.3f, 0.4f, width}, chrome)->tag = "Floor";
    LowerCabinet(m, cabinet, brass, chrome);
    const float guideLength = kFloorBackX - kOpenSidesToX;
    for (float side : {-1.0f, 1.0f}) {
        const char* name = side < 0 ? "GuideLeft" : "GuideRight";
        Block(name, m, {kOpenSidesToX + guideLength / 2, 0.55f, side * (kHalfWidth + 0.2f)}, {guideLength, 1.9f, 0.4f}, brass);
        Block(std::string(name) + "Cabinet", m, {kOpenSidesToX + guideLength / 2 + 0.2f, 2.0f, side * (kHalfWidth + 0.6f)},
              {guideLength + 0.4f, 4.5f, 0.4f}, cabinet, true);
    }
    // The bar slides under this wall, which scrapes off the pieces that land on the bar.
    Block("Scraper", m, {kBackFace + 0.15f, 2.0f, 0}, {0.3f, 2.1f, width + 0.8f}, cabinet);
    Block("BackWall", m, {kFloorBackX + 0.2f, 1.5f, 0}, {0.4f, 4.0f, width + 0.8f}, cabinet);
    Ornaments(m);

    GameObject* field = GameObject::Create("CoinsPlayField");
    field->tag = "CoinsPlayField";

    // ---- pusher bar ----------------------------------------------------------------
    GameObject* start = Marker("PusherStart", {kPusherStartX, 0.455f, 0});
    GameObject* dest = Marker("PusherDestination", {kPusherDestinationX, 0.455f, 0});
    GameObject* clear = Marker("PusherClearTarget", {kPusherClearX, 0.455f, 0});
    GameObject* bar = Block("PushBar", nullptr, start->transform().position(), {kBarDepth, 0.9f, width - 0.04f}, chrome);
    bar->tag = "PushBar";
    bar->GetComponent<engine::BoxCollider>()->SetMaterial(kPusherMaterial);
    bar->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* pusher = bar->AddComponent<Pusher>();
    pusher->startTrans = start;
    pusher->destination = dest;
    pusher->clearTargetTrans = clear;
    pusher->moveSpeed = kPusherMoveSpeed;

    // ---- bumper walls: lowered, their tops are flush with the floor ------------------
    GameObject* rig = GameObject::Create("BumperRig");
    rig->transform().SetPosition({0, -0.4f - Bumpers::lowHeight, 0});
    GameObject* walls = GameObject::Create("BumperWalls", &rig->transform());
    walls->tag = "Bumpers";
    walls->transform().SetLocalPosition({kOpenSidesToX / 2, Bumpers::lowHeight, 0});
    for (float side : {-1.0f, 1.0f})
        Block(side < 0 ? "BumperLeft" : "BumperRight", &walls->transform(), {0, 0, side * (kHalfWidth + 0.2f)},
              {kOpenSidesToX, 0.8f, 0.4f}, Look(Color::Hex(0xF05A28), 0.5f, 0.6f))->tag = "Bumpers";
    auto* bumpers = walls->AddComponent<Bumpers>();

    // ---- collect box: its x axis runs across the board (+z), so that turning it
    // about its z axis tips it out over the end of its run -----------------------------
    GameObject* left = Marker("BoxLeft", kBoxLeft);
    GameObject* right = Marker("BoxRight", kBoxRight);
    GameObject* box = GameObject::Create("CollectBox");
    box->transform().SetPositionAndRotation(kBoxLeft, Quaternion::Euler(0, -90, 0));
    box->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    const engine::Material boxLook = Look(Color::Hex(0xFFC83A), 0.6f, 0.6f);
    Block("BoxFloor", &box->transform(), {0, -0.35f, 0}, {1.8f, 0.08f, 1.3f}, boxLook);
    for (float side : {-1.0f, 1.0f}) {
        Block(side < 0 ? "BoxWallL" : "BoxWallR", &box->transform(), {side * 0.9f, 0, 0}, {0.08f, 0.7f, 1.3f}, boxLook);
        Block(side < 0 ? "BoxWallF" : "BoxWallB", &box->transform(), {0, 0, side * 0.65f}, {1.8f, 0.7f, 0.08f}, boxLook);
    }
    BoxTrim(&box->transform());
    Volume("BoxMouth", &box->transform(), {0, 0.05f, 0}, {1.7f, 0.6f, 1.2f});
    Volume("BoxCheck", &box->transform(), {0, -0.2f, 0}, {1.7f, 0.2f, 1.2f})->AddComponent<CollectBoxCheck>();
    GameObject* glow = GameObject::Create("BoxGlow", &box->transform());
    glow->transform().SetLocalPosition({0, 0.4f, 0});
    auto* glowParticles = glow->AddComponent<engine::ParticleSystem>();
    glowParticles->sprite = "fx_glow";
    glowParticles->color = Color::Hex(0xFFE080);
    glowParticles->startSize = 0.6f;
    glowParticles->duration = 0.6f;
    glow->AddComponent<engine::Animator>()->AddState(
        {.name = "slot_grow", .length = 0.6f, .apply = [](GameObject& g, float seconds) {
             if (seconds == 0)
                 if (auto* p = g.GetComponent<engine::ParticleSystem>()) p->Play();
         }});
    glow->SetActive(false);
    auto* collectBox = box->AddComponent<CollectBoxCtrl>();
    collectBox->leftTrans = left;
    collectBox->rightTrans = right;
    collectBox->effectAni = glow;

    // ---- volumes below the board -----------------------------------------------------
    auto* bucket = Volume("Bucket", nullptr, {-1.5f, -3.5f, 0}, {3.6f, 2.0f, 12})->AddComponent<BucketCoinCollector>();
    for (float side : {-1.0f, 1.0f})
        Volume(side < 0 ? "SideLeft" : "SideRight", nullptr, {(0.3f + kFloorBackX) / 2, -2.5f, side * (kHalfWidth + 1.25f)},
               {kFloorBackX - 0.3f, 4.0f, 2.5f})
            ->AddComponent<CoinDestroyer>();
    Volume("Below", nullptr, {5, -7, 0}, {40, 2, 40})->AddComponent<CoinDestroyer>();

    // ---- drop zone and tap area ------------------------------------------------------
    GameObject* spawnerObject = GameObject::Create("CoinSpawner");
    spawnerObject->transform().SetPosition(kSpawnerPosition);
    spawnerObject->transform().SetLocalScale({1, 1, kDropWidth});
    auto* spawner = spawnerObject->AddComponent<CoinSpawner>();
    spawner->offsetWidth = kSpawnerOffsetWidth;
    GameObject* tapObject = GameObject::Create("TapArea");
    tapObject->layer = BoardLayers::TapArea;
    // Taps anywhere above the field; their depth is clamped into the drop zone.
    tapObject->transform().SetPosition({(0.5f + kBackFace) / 2, 0.5f, 0});
    auto* tapBox = tapObject->AddComponent<engine::BoxCollider>();
    tapBox->SetSize({kBackFace - 0.5f, 0.02f, kDropWidth});
    tapBox->SetTrigger(true);
    auto* tapArea = tapObject->AddComponent<TouchClickArea>();

    // ---- board components --------------------------------------------------------------
    GameObject* managers = GameObject::Create("CoinManager");
    auto* coinManager = managers->AddComponent<CoinManager>();
    auto* saveManager = managers->AddComponent<SaveManager>();
    auto* effects = managers->AddComponent<EffectsManager>();
    MainMenu* menu = BuildMainHud();  // the HUD listens to the board and the economy
    screenUnit->hud = menu->gameObject().GetComponent<engine::Canvas>();
    screenUnit->hudTop = kHudTopBand;
    screenUnit->hudBottom = kHudBottomBand;
    BuildBoardPanels(*menu);
    BuildLDRecommendPanel(*menu);
    BuildMessagePanels();

    coinManager->saveManager = saveManager;
    coinManager->effectsManager = effects;
    coinManager->coinSpawner = spawner;
    coinManager->pushBar = pusher;
    coinManager->bumperWall = bumpers;
    coinManager->collectBox = collectBox;
    coinManager->coinPlayField = field;
    coinManager->coinTemplates = PieceTemplates();
    coinManager->fruitAni = Sparkle("FruitAni", {2.5f, 1.5f, 0}, Color::Hex(0x7CE06A));
    coinManager->sweetAni = Sparkle("SweetAni", {-0.5f, 0.5f, 0}, Color::Hex(0xFF8AD0));
    coinManager->prizeAni = Sparkle("PrizeAni", {2.5f, 1.5f, 0}, Color::Hex(0xFFD040));
    coinManager->jacketPotAni = Sparkle("JacketPotAni", {2.5f, 2.0f, 0}, Color::Hex(0xFFE060));
    coinManager->barAni = Sparkle("BarAni", {2.5f, 2.0f, 0}, Color::Hex(0x60C0FF));

    saveManager->coinManager = coinManager;
    saveManager->coinPlayField = field;
    saveManager->preCoinData = PreCoinData::LoadShipped();

    effects->playFieldArea = field;
    effects->coinSpawner = spawner;
    effects->rewardSound = engine::AudioClip::Load("SFX/reward_1");
    effects->shakeAmount = 0.15f;
    effects->shakeForce = {-60, 90, 0};
    effects->shakeFruitForce = {-40, 60, 0};
    effects->superShakeForce = {-80, 120, 0};

    auto* bigWin = managers->AddComponent<BigWinCelebration>();
    bigWin->jackpotEffect = JackpotBurst();
    bigWin->jackpotBanner = BuildJackpotBanner(*menu).root;
    bigWin->courtClearEffect = Celebration();

    tapArea->coinSpawner = spawner;
    tapArea->coinManager = coinManager;
    tapArea->tapHereObj = TapHint();

    bucket->coinManager = coinManager;
    bucket->creditBurst = CreditBurst();
    bucket->ledgeX = 0.15f;
    bucket->ledgeY = 0.2f;
}
