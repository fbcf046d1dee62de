// Cost of one board frame (Runtime::Tick: the physics step and the pieces'
// updates) on a synthetic coin-pusher board: a play field tilted towards its
// front ledge, side walls, a kinematic pusher sweeping along x under a
// scraper, two taps a second dropping coins in front of the bar, and a bucket
// volume under the board that drops collected coins back, so that the count
// stays put. Counters: median and p90 frame
// time, awake bodies, coins collected per second of game time. On one of the
// engine's threads, or as many as --threads gives.
//   build-release/bench/physics_bench --benchmark_min_time=20 [--threads 4]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchOptions.h"
#include "engine/GameObject.h"
#include "engine/Jobs.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

// The board, in the play field's frame: floor top at y = 0, the ledge at
// x = 0, the back at x = kDepth, z across.
constexpr float kDepth = 16, kWidth = 14;
constexpr float kTiltDeg = 6;
constexpr float kPusherDepth = 2, kPusherHeight = 1.2f, kStroke = 3;
constexpr float kCoinRadius = 0.5f, kCoinHeight = 0.15f;

// What a piece does every frame: copy its placement into its record.
struct CoinRecord : Component {
    Vector3 position;
    Quaternion rotation;
    void Update() override {
        position = transform().localPosition();
        rotation = transform().rotation();
    }
};

// The bar's stroke, as the game's pusher: a ping-pong phase advanced per
// frame, the body moved with MovePosition.
struct Pusher : Component {
    Rigidbody* body = nullptr;
    Transform* field = nullptr;
    Vector3 start;
    float phase = 0;
    bool paused = false;
    void Update() override {
        if (paused) return;
        phase += 0.0025f;
        const float w = Mathf::PingPong(phase, 1.0f);
        body->MovePosition(field->TransformPoint(start + Vector3{-kStroke * w, 0, 0}));
    }
};

Vector3 DropPoint() { return {Random::Range(kDepth - 6.5f, kDepth - 4.0f), 2.5f, Random::Range(-kWidth / 2 + 1, kWidth / 2 - 1)}; }

// A player tapping twice a second. The heap stands at its ledge: each new
// coin would make one fall, so the coin nearest the ledge is the one taken
// and dropped in front of the bar again. The bar always has coins to push.
struct Tapper : Component {
    int frame = 0;
    bool paused = false;
    void Update() override {
        if (paused || ++frame % 30) return;
        Transform* nearest = nullptr;
        for (Transform* t : transform().children())
            if (t->gameObject().GetComponent<CoinRecord>() && (!nearest || t->localPosition().x < nearest->localPosition().x))
                nearest = t;
        if (!nearest) return;
        nearest->SetLocalPosition(DropPoint());
        nearest->gameObject().GetComponent<Rigidbody>()->SetVelocity({0, -1, 0});
    }
};

// The bucket: a collected coin is dropped back on the board.
struct Bucket : Component {
    int64_t collected = 0;
    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().GetComponent<CoinRecord>()) return;
        ++collected;
        other.transform().SetLocalPosition(DropPoint());
        auto* rb = other.gameObject().GetComponent<Rigidbody>();
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
};

struct Board {
    std::unique_ptr<Runtime> runtime;
    Pusher* pusher = nullptr;
    Tapper* tapper = nullptr;
    Bucket* bucket = nullptr;
};

GameObject* StaticBox(Transform* field, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create("box", field);
    go->transform().SetLocalPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// Coins as cylinders (the collider for coins), or as boxes of the same area
// and thickness, the cheaper approximation, for comparison.
enum class CoinShape { Cylinder, Box };

Board BuildBoard(int coins, CoinShape shape = CoinShape::Cylinder) {
    Board board;
    board.runtime = std::make_unique<Runtime>(RuntimeOptions{.seed = 11});
    GameObject* field = GameObject::Create("CoinsPlayField");
    field->transform().SetRotation(Quaternion::Euler(0, 0, kTiltDeg));  // the back higher
    Transform* f = &field->transform();
    board.tapper = field->AddComponent<Tapper>();
    StaticBox(f, {kDepth / 2, -0.25f, 0}, {kDepth, 0.5f, kWidth})->tag = "Floor";
    StaticBox(f, {kDepth / 2, 2, kWidth / 2 + 0.25f}, {kDepth, 4, 0.5f})->tag = "Bumpers";
    StaticBox(f, {kDepth / 2, 2, -kWidth / 2 - 0.25f}, {kDepth, 4, 0.5f})->tag = "Bumpers";
    StaticBox(f, {kDepth + 0.25f, 2, 0}, {0.5f, 4, kWidth});
    // The scraper over the pusher's rear sweeps what rides on the bar.
    StaticBox(f, {kDepth - kPusherDepth / 2 - 0.1f, kPusherHeight + 1.52f, 0}, {kPusherDepth + 0.2f, 3, kWidth});

    GameObject* bar = GameObject::Create("PushBar", f);
    bar->tag = "PushBar";
    const Vector3 barStart{kDepth - kPusherDepth / 2, kPusherHeight / 2 + 0.02f, 0};
    bar->transform().SetLocalPosition(barStart);
    bar->AddComponent<BoxCollider>()->SetSize({kPusherDepth, kPusherHeight, kWidth - 0.1f});
    auto* barBody = bar->AddComponent<Rigidbody>();
    barBody->SetKinematic(true);
    board.pusher = bar->AddComponent<Pusher>();
    board.pusher->body = barBody;
    board.pusher->field = f;
    board.pusher->start = barStart;

    // Under the whole board: what falls over the ledge or a side comes back.
    GameObject* bucket = StaticBox(f, {kDepth / 2 - 1, -4, 0}, {kDepth + 8, 4, kWidth + 8});
    bucket->GetComponent<BoxCollider>()->SetTrigger(true);
    board.bucket = bucket->AddComponent<Bucket>();

    // The pieces start as a heap in front of the bar: loose layers filled
    // from the bar towards the ledge, each set back from the one below.
    const int perRow = static_cast<int>((kWidth - 1.2f) / 1.05f);
    const float back = kDepth - kPusherDepth - 0.7f;
    for (int placed = 0, layer = 0; placed < coins; ++layer) {
        const float shift = layer % 2 ? 0.5f : 0.0f;
        for (float x = back - shift; x > 0.8f + 0.6f * layer && placed < coins; x -= 1.05f)
            for (int k = 0; k < perRow - layer % 2 && placed < coins; ++k, ++placed) {
                Vector3 p{x + Random::Range(-0.05f, 0.05f), 0.1f + 0.2f * layer,
                          -kWidth / 2 + 0.8f + 1.05f * k + shift + Random::Range(-0.05f, 0.05f)};
                GameObject* coin = GameObject::Create("coin", f);
                coin->tag = "MyCoin";
                coin->transform().SetLocalPosition(p);
                coin->transform().SetLocalRotation(
                    Quaternion::Euler(Random::Range(-8.0f, 8.0f), Random::Range(0.0f, 360.0f), 0));
                coin->AddComponent<Rigidbody>();
                if (shape == CoinShape::Cylinder) {
                    auto* c = coin->AddComponent<CylinderCollider>();
                    c->SetRadius(kCoinRadius);
                    c->SetHeight(kCoinHeight);
                } else {
                    const float side = kCoinRadius * std::sqrt(Mathf::PI);
                    coin->AddComponent<BoxCollider>()->SetSize({side, kCoinHeight, side});
                }
                coin->AddComponent<CoinRecord>();
            }
    }
    return board;
}

void Report(benchmark::State& state, std::vector<double>& frameMs, const Board& board, int64_t collectedBefore) {
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
    state.counters["awake"] = PhysicsWorld::Get().awakeBodyCount();
    const double seconds = static_cast<double>(frameMs.size()) / 60.0;
    state.counters["collected_per_s"] = static_cast<double>(board.bucket->collected - collectedBefore) / seconds;
}

void MeasureFrames(benchmark::State& state, Board& board) {
    const int64_t collectedBefore = board.bucket->collected;
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board.runtime->Tick(1.0f / 60);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Report(state, frameMs, board, collectedBefore);
}

#ifdef NDEBUG
constexpr int kStrokeFrames = 800;   // one full stroke of the bar
constexpr int kSettleFrames = 600;
#else
// A debug build (with sanitizers) only smoke-tests the benchmark.
constexpr int kStrokeFrames = 60;
constexpr int kSettleFrames = 60;
#endif

// The pusher sweeping: one full stroke of settling first, then frames.
void BM_BoardPushing(benchmark::State& state) {
    Board board = BuildBoard(static_cast<int>(state.range(0)));
    board.runtime->RunFrames(kStrokeFrames);
    MeasureFrames(state, board);
}

// The same with box coins.
void BM_BoardPushingBoxCoins(benchmark::State& state) {
    Board board = BuildBoard(static_cast<int>(state.range(0)), CoinShape::Box);
    board.runtime->RunFrames(kStrokeFrames);
    MeasureFrames(state, board);
}

// The pusher stopped and the heap settled: what a quiet board costs.
void BM_BoardResting(benchmark::State& state) {
    Board board = BuildBoard(static_cast<int>(state.range(0)));
    board.runtime->RunFrames(kStrokeFrames);
    board.pusher->paused = true;
    board.tapper->paused = true;
    board.runtime->RunFrames(kSettleFrames);
    MeasureFrames(state, board);
}

#ifdef NDEBUG
BENCHMARK(BM_BoardPushing)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardPushingBoxCoins)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardResting)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
#else
BENCHMARK(BM_BoardPushing)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardPushingBoxCoins)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardResting)->Arg(100)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
    engine::Jobs::SetThreadCount(benchopts::Parse(argc, argv).threads.value_or(1));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
