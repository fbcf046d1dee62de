// The game's "Main" board for benchmarks: the shipped tables, an in-memory
// store, no services, and N pieces kept on the board by tall guards along the
// open sides and the ledge (no part of the game: the open board holds a few
// hundred pieces at most).
//
//   benchboard::Board board(300);
//   board.Run(60);
//   board.Frame();                       // one timed frame
//
// `beforeScene` runs on the runtime before the scene loads, so that a
// renderer added there lays the HUD out at its size. `settings` replaces the
// in-memory store (a file store, to measure what reaches the disk); every
// frame ends with its commit, as in the game.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/Pusher.h"
#include "board/SaveManager.h"
#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/DataMgr.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/FakeClock.h"
#include "platform/FrameCommit.h"
#include "platform/MemorySettingsStore.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/NullJavaBridge.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "scenes/BoardScene.h"

namespace benchboard {

using engine::Vector3;

inline constexpr float kFrame = 1.0f / 60;

class Board {
public:
    explicit Board(int pieces, const std::function<void(engine::Runtime&)>& beforeScene = {},
                   platform::SettingsStore* settings = nullptr) {
        Log::LOG_ENABLED = false;  // as in a release build
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});  // a court out of rewards logs "error"
        platform::SettingsStore& store = settings ? *settings : store_;
        platform::Install({.settings = &store, .trustedClock = &clock_, .deviceClock = &clock_,
                           .resources = &resources_, .javaBridge = &bridge_, .adSdk = &ads_});
        engine::Assets::SetRoot(resources_.contentDir());
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        runtime_->AddSystem(std::make_unique<platform::FrameCommit>(store));
        CoinCtrl::Init();
        if (!DataMgr::Init().empty()) std::abort();
        PropCtrl::InitData();
        if (beforeScene) beforeScene(*runtime_);
        runtime_->RegisterScene("Main", [] {
            BuildBoard();
            Guards();
        });
        runtime_->LoadSceneNow("Main");
        runtime_->Tick(kFrame);  // the board starts and lays its pre-coin layout
        Fill(pieces);
    }
    ~Board() {
        runtime_.reset();
        platform::Uninstall();
        engine::Debug::SetSink({});
    }

    engine::Runtime& runtime() { return *runtime_; }
    void Frame() { runtime_->Tick(kFrame); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    int Pieces() const {
        int n = 0;
        for (engine::GameObject* go : runtime_->AllObjects())
            if (auto* coin = go->GetComponent<CoinEffect>(); coin && !coin->IsDied()) ++n;
        return n;
    }
    int Awake() const { return engine::PhysicsWorld::Get().awakeBodyCount(); }
    void StopPusher() { CoinManager::sInstance->pushBar->Stop(); }
    void Save() { CoinManager::sInstance->saveManager->saveData(); }
    platform::FakeClock& clock() { return clock_; }

private:
    // Walls along the open sides and across the ledge, taller than any heap.
    static void Guards() {
        using namespace BoardGeometry;
        auto guard = [](Vector3 center, Vector3 size) {
            engine::GameObject* go = engine::GameObject::Create("BenchGuard");
            go->transform().SetPosition(center);
            go->AddComponent<engine::BoxCollider>()->SetSize(size);
        };
        const float depth = kBackFace + 1;
        for (float side : {-1.0f, 1.0f}) guard({depth / 2, 3, side * (kHalfWidth + 0.2f)}, {depth, 6.8f, 0.4f});
        guard({kLedgeX - 0.2f, 3, 0}, {0.4f, 6.8f, 2 * kHalfWidth + 0.8f});
    }
    // Flat pieces of random kinds in layers over the field in front of the
    // bar, all at once, registered on the court as new pieces are.
    void Fill(int target) {
        using namespace BoardGeometry;
        CoinCtrl& coins = *CoinCtrl::sInstance;
        const std::vector<engine::Template>& templates = CoinManager::sInstance->coinTemplates;
        int made = Pieces();
        for (int layer = 0; made < target; ++layer)
            for (float x = 0.55f; x < kBackFace - 0.5f && made < target; x += 1.08f)
                for (float z = -kHalfWidth + 0.55f; z <= kHalfWidth - 0.5f && made < target; z += 1.08f, ++made) {
                    const int coinID = engine::Random::Range(1, 10);
                    const Vector3 at{x, 0.6f + 0.16f * static_cast<float>(layer), z};
                    engine::GameObject* piece = engine::Instantiate(templates[static_cast<size_t>(coinID - 1)], nullptr, at,
                                                                    engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
                    coins.AddCoinOnTheCourt(coinID);
                    const int rewardID = coins.CreateRewardID(coinID);
                    coins.AddRewardIDOnTheCourt(rewardID);
                    piece->GetComponent<CoinEffect>()->UpdateCoinID(coinID, rewardID, 0);
                }
    }

    platform::MemorySettingsStore store_;
    platform::FakeClock clock_;
    platform::Resources resources_;
    platform::NullJavaBridge bridge_;
    platform::NullAdMediationSdk ads_;
    std::unique_ptr<engine::Runtime> runtime_;
};

inline void Report(benchmark::State& state, const Board& board) {
    state.counters["pieces"] = board.Pieces();
    state.counters["awake"] = board.Awake();
}

// Frames timed one by one: the median frame, as the targets are set.
inline void TimeFrames(benchmark::State& state, Board& board) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
    Report(state, board);
}

}  // namespace benchboard
