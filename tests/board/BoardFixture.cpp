/*
 * Builds the board for the tests and gives them a way to drive it frame by frame. Control goes
 * through the environment's runtime and its fake clock, while pieces and coin counts are reached
 * through the board's and the economy's singletons. Those exist only after StartBoard has
 * succeeded, so the other helpers depend on it.
 */
#include "tests/board/BoardFixture.h"

#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "board/SaveManager.h"
#include "common/SettingsSerialize.h"
#include "economy/CoinCtrl.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "scenes/BoardScene.h"

namespace boardtest {

void BoardTest::StartBoard() {
    engine::Assets::SetRoot(std::filesystem::path(TT_SOURCE_DIR) / "content");
    ASSERT_EQ(env.StartEconomy(), "");
    // The scene is registered on each start, so a restarted runtime knows it too. The economy has
    // to be up by the time the scene is built.
    env.runtime().RegisterScene("Main", [] { BuildBoard(); });
    env.runtime().LoadSceneNow("Main");
    Frames(1);
    ASSERT_NE(CoinManager::sInstance, nullptr);
}

void BoardTest::Restart() {
    env.Restart();
    StartBoard();
}

void BoardTest::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tick, so code run in the frame already sees the frame's new
        // time.
        env.clock().AdvanceSeconds(1.0 / 60);
        env.runtime().Tick(1.0f / 60);
    }
}

// Rounds to the nearest frame: 1.99 s is 119.4 frames and runs 119.
void BoardTest::Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

CoinManager& BoardTest::board() { return *CoinManager::sInstance; }
CoinCtrl& BoardTest::coins() { return *CoinCtrl::sInstance; }

// Objects marked for destruction can still be in the runtime's list, so they are filtered out
// along with pieces already collected.
std::vector<CoinEffect*> BoardTest::Pieces() {
    std::vector<CoinEffect*> pieces;
    for (engine::GameObject* go : env.runtime().AllObjects())
        if (auto* coin = go->GetComponent<CoinEffect>(); coin && !coin->IsDied() && !go->destroyRequested())
            pieces.push_back(coin);
    return pieces;
}

CoinEffect* BoardTest::PieceWithId(const std::string& id) {
    for (CoinEffect* coin : Pieces())
        if (coin->coinData->id == id) return coin;
    return nullptr;
}

// The piece objects and the economy's court counts are separate, and clearing one alone would
// leave them at odds.
void BoardTest::ClearBoard() {
    board().ClearCoinObj();
    coins().ClearAllInTheCourt();
    Frames(1);
}

CoinEffect* BoardTest::Drop(int coinID, engine::Vector3 at, int size) {
    int rewardID = 0;
    // IDs above MaxCoinAmount are not coins: they skip the court counts and keep reward ID 0.
    if (coinID <= CoinCtrl::MaxCoinAmount) {
        coins().AddCoinOnTheCourt(coinID);
        rewardID = coins().CreateRewardID(coinID);
        coins().AddRewardIDOnTheCourt(rewardID);
    }
    const std::vector<engine::Template>& templates = board().coinTemplates;
    // Templates are stored from 0 while IDs start at 1. An ID outside the list makes at() throw.
    engine::GameObject* go = engine::Instantiate(templates.at(static_cast<size_t>(coinID - 1)), nullptr, at,
                                                 engine::Quaternion::identity());
    // Sizes 1 to 3 borrow the scale of the template at that place, so size 2 takes the second
    // one's. Other values, such as the default 0, leave the piece's own scale.
    if (size == CoinSpawner::kMaxSizeCode)
        go->transform().SetLocalScale(CoinSpawner::MaxSize);
    else if (size >= 1 && size <= 3)
        go->transform().SetLocalScale(templates[static_cast<size_t>(size - 1)].localScale);
    auto* coin = go->GetComponent<CoinEffect>();
    coin->UpdateCoinID(coinID, rewardID, size);
    return coin;
}

std::map<std::string, CoinData> BoardTest::Saved() {
    std::map<std::string, CoinData> heap;
    for (const platform::StoredPiece& row : env.settings().Pieces(SaveManager::SaveKey())) {
        CoinData record;
        // The pose is stored apart from the record and read into it second, so the newer pose
        // replaces the record's. A row that cannot be read fails the test but still gets its
        // entry.
        BinaryReader in(row.record), pose(row.pose);
        EXPECT_TRUE(in.Read(record) && record.ReadPose(pose)) << "stored piece " << row.id;
        heap[row.id] = record;
    }
    return heap;
}

}  // namespace boardtest
