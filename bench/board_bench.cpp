// One board frame (physics step and every component's update, no drawing)
// with N pieces on the board: under the running pusher (BoardFrame/N), and
// with the pusher stopped for 20 s (BoardResting/N; its awake counter shows
// whether the heap came to rest and fell asleep);
// and the board save with N pieces (BoardSave/N; into the in-memory store).
// So that the count stays N, tall guards (no part of the game) close the
// sides and the ledge: the open board holds a few hundred pieces at most.
// Figures come from a Release build:
//   build-release/bench/board_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/Pusher.h"
#include "board/SaveManager.h"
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
#include "platform/MemorySettingsStore.h"
#include "platform/NullAdMediationSdk.h"
#include "platform/NullJavaBridge.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "scenes/BoardScene.h"
#include "shell/Log.h"
#include "shell/PropCtrl.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60;
// Frames before timing. The smoke run of a Debug build (CI) only checks that
// the cases run, so it settles briefly.
#ifdef NDEBUG
constexpr int kSettleFrames = 60, kRestFrames = 20 * 60;
#else
constexpr int kSettleFrames = 2, kRestFrames = 2;
#endif

// The board of the "Main" scene over the shipped tables, with N pieces.
class Board {
public:
    explicit Board(int pieces) {
        Log::LOG_ENABLED = false;  // as in a release build
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});  // a court out of rewards logs "error"
        platform::Install({.settings = &store_, .trustedClock = &clock_, .deviceClock = &clock_,
                           .resources = &resources_, .javaBridge = &bridge_, .adSdk = &ads_});
        engine::Assets::SetRoot(resources_.contentDir());
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 7});
        CoinCtrl::Init();
        if (!DataMgr::Init().empty()) std::abort();
        PropCtrl::InitData();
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

void Report(benchmark::State& state, const Board& board) {
    state.counters["pieces"] = board.Pieces();
    state.counters["awake"] = board.Awake();
}

// Frames timed one by one: the median frame, as the targets are set.
void TimeFrames(benchmark::State& state, Board& board) {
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

void BM_BoardFrame(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.Run(kSettleFrames);  // the heap settles under the bar
    TimeFrames(state, board);
}
BENCHMARK(BM_BoardFrame)->Name("BoardFrame")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BoardResting(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.StopPusher();
    board.Run(kRestFrames);  // time for the heap to come to rest and sleep
    TimeFrames(state, board);
}
BENCHMARK(BM_BoardResting)->Name("BoardResting")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The board save (records, Base64, store) of N pieces, as after a tap.
void BM_BoardSave(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    for (auto _ : state) board.Save();
    Report(state, board);
}
BENCHMARK(BM_BoardSave)->Name("BoardSave")->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
