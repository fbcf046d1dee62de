// The board store: what a restart brings back, what it must not bring back,
// stored heaps and records that cannot be used, the court counters against
// the restored pieces, pops across a restart and the pre-coin layouts.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CoinSpawner.h"
#include "economy/PreCoinData.h"
#include "board/SaveManager.h"
#include "common/SettingsSerialize.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "board/Pusher.h"
#include "platform/Base64.h"
#include "platform/MemorySettingsStore.h"
#include "tests/board/BoardFixture.h"

namespace {

using engine::Vector3;

// Adds to the board fixture a way to hold the court counters against the pieces actually on the
// board. The counters and the pieces are two separate tallies, so several tests end by comparing
// them, which catches a restore that brings back one without the other.
class SaveTest : public boardtest::BoardTest {
protected:
    SaveManager& store() { return *board().saveManager; }
    // Sums over all IDs, for tests that know how many pieces there are but not which coin IDs they
    // were given.
    int Court(const std::vector<int>& counters) { return std::accumulate(counters.begin(), counters.end(), 0); }
    // Court counters as the pieces on the board give them.
    std::pair<std::vector<int>, std::vector<int>> CountedFromPieces() {
        // Both lists start at zero and hold ID n at index n - 1, so coin ID 5 is counted at index
        // 4.
        std::vector<int> coinCounts(CoinCtrl::MaxCoinAmount), rewardCounts(CoinCtrl::MaxRewardID);
        for (CoinEffect* p : Pieces()) {
            // IDs outside the range would index past the list, so such a piece is left out of that
            // tally. A piece with coin ID 0, for example, counts for no coin.
            if (p->coinID >= 1 && p->coinID <= CoinCtrl::MaxCoinAmount) ++coinCounts[p->coinID - 1];
            if (p->rewardID >= 1 && p->rewardID <= CoinCtrl::MaxRewardID) ++rewardCounts[p->rewardID - 1];
        }
        return {coinCounts, rewardCounts};
    }
    // Whole lists are compared, so the lengths must agree too, and a count on the wrong ID fails
    // even when the totals match.
    void ExpectCountersMatchPieces() {
        auto [coinCounts, rewardCounts] = CountedFromPieces();
        EXPECT_EQ(coins().useCoinAmount, coinCounts);
        EXPECT_EQ(coins().useRewardAmount, rewardCounts);
    }
};

// The pieces are found again by record id, the one thing that ties a restored piece to the one
// dropped before.
TEST_F(SaveTest, ARestartKeepsEachPiecesIdentityKindValueNameAndSize) {
    ClearBoard();
    struct Made {
        int coinID, size;
        Vector3 at;
    };
    // Covers size codes from 0 to the largest, at five separate points so that the pieces do not
    // land on each other.
    const Made made[] = {{1, 0, {1.0f, 0.2f, -2.0f}}, {2, 3, {1.0f, 0.2f, 0}},    {5, CoinSpawner::kMaxSizeCode, {2.5f, 0.4f, 1.5f}},
                         {15, 0, {2.5f, 0.2f, -1.5f}}, {34, 0, {1.0f, 0.4f, 2.0f}}};
    for (const Made& m : made) Drop(m.coinID, m.at, m.size);
    // Gives the pieces time to land, so that the positions copied below are near those they keep
    // after the restart.
    Run(2.0);
    struct Kept {
        CoinData record;
        Vector3 scale, position;
        std::string name, face;
    };
    std::map<std::string, Kept> before;
    // Everything is copied by value under the record id, so the comparison after the restart needs
    // nothing from the old piece objects.
    for (CoinEffect* p : Pieces())
        before[p->coinData->id] = {*p->coinData, p->transform().localScale(), p->transform().position(),
                                   p->gameObject().name, p->GetComponent<engine::MeshRenderer>()->material.texture};
    // Two pieces with the same id would share one map entry and leave fewer than five, so this
    // also proves the ids distinct.
    ASSERT_EQ(before.size(), std::size(made));
    // An explicit save makes the stored poses the ones just copied, not those of an earlier
    // periodic save.
    store().saveData();
    Restart();
    ASSERT_EQ(Pieces().size(), before.size()) << "the stored heap, no pre-coin layout";
    for (const auto& [id, kept] : before) {
        SCOPED_TRACE(kept.name);
        CoinEffect* p = PieceWithId(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->coinData->typeOfCoin, kept.record.typeOfCoin);
        EXPECT_EQ(p->typeOfCoin, kept.record.typeOfCoin);
        EXPECT_EQ(p->coinValue, kept.record.coinValue);
        EXPECT_EQ(p->gameObject().name, kept.name);
        EXPECT_EQ(p->coinSize, kept.record.coinSize);
        EXPECT_EQ(p->coinID, kept.record.coinID);
        EXPECT_EQ(p->rewardID, kept.record.rewardID);
        EXPECT_EQ(p->GetComponent<engine::MeshRenderer>()->material.texture, kept.face);
        EXPECT_EQ(p->transform().localScale(), kept.scale);
        // Position has a tolerance where the scale must be equal, as physics may still shift a
        // piece slightly.
        EXPECT_LT(Vector3::Distance(p->transform().position(), kept.position), 0.05f);
    }
    ExpectCountersMatchPieces();
}

// The coin must first be in the store, otherwise its absence after the restart would prove nothing
// about the collection.
TEST_F(SaveTest, AKillRightAfterACollectionDoesNotBringThePieceBack) {
    ClearBoard();
    CoinEffect* coin = Drop(1, {-0.05f, 0.08f, 2.8f});
    Frames(1);
    // The id is copied while the piece is certainly there; after the collection the test uses only
    // this string.
    const std::string id = coin->coinData->id;
    Run(0.5);  // past the next periodic save
    ASSERT_EQ(Saved().count(id), 1u);
    // Stepping one frame at a time stops the test in the very frame of the collection. If the coin
    // never falls, the loop gives up after 300 frames and the post-increment leaves the counter at
    // 301, which the check below rejects.
    int frames = 0;
    while (BoardStats::Get().collectedLedge + BoardStats::Get().collectedBox == 0 && frames++ < 300) Frames(1);
    ASSERT_LT(frames, 300) << "the coin fell";
    Restart();  // killed in the frame after the collection, long before the next periodic save
    EXPECT_EQ(PieceWithId(id), nullptr);
    EXPECT_EQ(Saved().count(id), 0u);
    ExpectCountersMatchPieces();
}

TEST_F(SaveTest, AHeapThatCannotBeReadIsDeletedWithAWarningAndALayoutIsLaid) {
    // The heap as an earlier build saved it: one value under the heap's key.
    SettingsSerialize<std::map<std::string, CoinData>>::Save(SaveManager::SaveKey(), Saved());
    const std::vector<uint8_t> realSave = *platform::Base64Decode(env.settings().GetString(SaveManager::SaveKey()));
    // Cutting the bytes and encoding them again gives valid Base64 whose heap ends early, so this
    // case gets past the decoding that already stops the first one.
    const std::vector<uint8_t> cut(realSave.begin(), realSave.begin() + static_cast<long>(realSave.size() / 2));
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"not Base64", "not base64 at all!"},
        {"not a heap", platform::Base64Encode(std::vector<uint8_t>{1, 2, 3, 4, 5})},
        {"cut short", platform::Base64Encode(cut)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.settings().SetString(SaveManager::SaveKey(), c.stored);
        // Puts the counters out of step before the restart, so the match at the end of the pass
        // cannot come from counters that were simply left alone.
        coins().AddCoinOnTheCourt(3);  // counted, but on no readable record
        // Each pass must produce its own warning; without this the one from the previous pass
        // would satisfy the check.
        env.ClearLogs();
        Restart();
        EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning,
                                        "Unable to deserialize data for key, deleting: Main_CoinSaveData"));
        EXPECT_FALSE(Pieces().empty()) << "a pre-coin layout";
        EXPECT_EQ(Saved().size(), Pieces().size()) << "the layout is the new heap";
        ExpectCountersMatchPieces();
    }
}

TEST_F(SaveTest, AHeapSavedByAnEarlierBuildIsMovedIntoThePieceTableOnce) {
    Run(1.5);
    const std::map<std::string, CoinData> before = Saved();
    ASSERT_FALSE(before.empty());
    // An earlier build kept the whole heap as one value under the heap's key.
    env.settings().ErasePieces(SaveManager::SaveKey());
    // With the piece table erased beforehand, the heap exists only as this single value, so pieces
    // found after the restart must have come from it.
    SettingsSerialize<std::map<std::string, CoinData>>::Save(SaveManager::SaveKey(), before);
    // The first launch finds the single value and removes its key. The second can therefore get
    // the pieces only from the table, which shows that the move was stored and not just applied in
    // memory.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "the launch that moves it" : "the next launch");
        Restart();
        EXPECT_FALSE(env.settings().HasKey(SaveManager::SaveKey()));
        EXPECT_EQ(Saved().size(), before.size());
        for (const auto& [id, record] : before) EXPECT_NE(PieceWithId(id), nullptr) << id;
    }
    ExpectCountersMatchPieces();
}

TEST_F(SaveTest, ThePosesAreWrittenEveryFiveSecondsAndOnlyThoseThatMoved) {
    ClearBoard();
    // A moving pusher could shift the resting coin, whose changed pose would then be written and
    // spoil the count of one.
    board().pushBar->Stop();
    CoinEffect* resting = Drop(1, {2.0f, 0.08f, -2.0f});
    Run(10.0);  // landed and asleep, its pose written
    CoinEffect* falling = Drop(2, {2.0f, 2.0f, 2.0f});
    // The comma runs one frame and then yields the id, so the store is read a frame after the
    // drop. The piece has barely fallen by then, hence the small tolerance on the height below.
    const std::string id = (Frames(1), falling->coinData->id);
    const float joinedY = Saved().at(id).posY;
    EXPECT_NEAR(joinedY, falling->transform().localPosition().y, 0.05f) << "it joins the store where it was made";
    auto& store = dynamic_cast<platform::MemorySettingsStore&>(env.settings());
    // Marks the end of the commit log, so that the loop below counts only what the next run
    // writes.
    const size_t commitsBefore = store.commits().size();
    // Slightly longer than one interval, so a periodic save falls inside the run wherever the
    // cycle stands at its start.
    Run(SaveManager::kSaveInterval + 0.1);
    EXPECT_LT(Saved().at(id).posY, joinedY - 1.0f) << "the periodic save has the pose it fell to";
    size_t poseWrites = 0;
    // The comparison adds 1 for a pose change and 0 for other kinds, such as a piece joining or
    // leaving.
    for (size_t c = commitsBefore; c < store.commits().size(); ++c)
        for (const auto& [row, change] : store.commits()[c].pieces) poseWrites += change.kind == platform::SettingsStore::PieceChange::Kind::Pose;
    EXPECT_EQ(poseWrites, 1u) << "the resting piece's pose did not change";
    EXPECT_EQ(Saved().count(resting->coinData->id), 1u);
}

TEST_F(SaveTest, ARecordWithoutATemplateIsRestoredFromTemplateZeroWithAWarning) {
    ClearBoard();
    std::map<std::string, CoinData> heap;
    auto add = [&](const std::string& id, int coinID, int size) {
        CoinData r;
        r.id = id;
        r.objectName = "odd";
        r.coinID = coinID;
        r.coinSize = size;
        // The heap's size is read before this record goes in, so the three pieces stand apart at x
        // 1.5, 2.5 and 3.5.
        r.posX = 1.5f + static_cast<float>(heap.size());
        r.posY = 0.1f;
        heap[id] = r;
    };
    // IDs 99 and 0 both end with the face of template 0. Size 50 affects the scale alone, so
    // record c keeps the face of coin 2 but gets the scale of template 0.
    add("a", 99, 0);
    add("b", 0, 0);
    add("c", 2, 50);
    // Writing the single-value form lets the test plant records that no drop would make; the
    // restart reads them from there.
    SettingsSerialize<std::map<std::string, CoinData>>::Save(SaveManager::SaveKey(), heap);
    env.ClearLogs();
    Restart();
    ASSERT_EQ(Pieces().size(), 3u);
    const engine::Vector3 sizeOne = board().coinTemplates[0].localScale;
    EXPECT_EQ(PieceWithId("a")->GetComponent<engine::MeshRenderer>()->material.texture, "coin_face_1");
    EXPECT_EQ(PieceWithId("b")->GetComponent<engine::MeshRenderer>()->material.texture, "coin_face_1");
    EXPECT_EQ(PieceWithId("c")->GetComponent<engine::MeshRenderer>()->material.texture, "coin_face_2");
    EXPECT_EQ(PieceWithId("c")->transform().localScale(), sizeOne);
    const auto warnings = env.logs().Texts(engine::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("no template") != std::string::npos; }),
              2) << "coin ID 99 and size 50; coin ID 0 is template 0 by rule";
}

TEST_F(SaveTest, CourtCountersThatDifferFromTheRestoredPiecesAreSetFromThem) {
    Run(1.5);
    ASSERT_FALSE(Pieces().empty());
    // Two counts for coin 4 with no pieces behind them, so the stored counter is too high for what
    // will be restored.
    coins().AddCoinOnTheCourt(4);
    coins().AddCoinOnTheCourt(4);
    const int firstReward = Pieces()[0]->rewardID;
    // When the first piece carries a reward, its counter is changed as well while the piece stays
    // on the board. Without a reward only the coin counters differ, which is enough for the
    // warning checked below.
    if (firstReward > 0) coins().CollectRewardIDOnTheCourt(firstReward);
    env.ClearLogs();
    Restart();
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "Court count of coin 4"));
    ExpectCountersMatchPieces();
}

TEST_F(SaveTest, SlotPrizePiecesStillToPopResumeAfterARestart) {
    ClearBoard();
    coins().AddLHJPopCashAmount(3);
    coins().AddLHJPopCoinAmount(2);
    board().PopReward();
    Run(0.3);  // two cash pieces popped, 0.2 s apart
    const int64_t poppedFirst = BoardStats::Get().popped;
    ASSERT_EQ(poppedFirst, 2);
    // The amount still owed falls with each piece popped, not at the end of the run: 3 - 2 = 1. A
    // restart in between can thus go on with the rest instead of paying out again.
    EXPECT_EQ(coins().lhjPopCashAmount, 1);
    // PopReward is not called again; the board has to take up the remaining pops by itself after
    // the restart.
    Restart();
    Run(2.0);
    // The statistics begin again at zero after a restart, so the two parts are added: 2 before it,
    // then one cash piece and two coins after it.
    EXPECT_EQ(poppedFirst + BoardStats::Get().popped, 5);
    EXPECT_EQ(coins().lhjPopCashAmount, 0);
    EXPECT_EQ(coins().lhjPopCoinAmount, 0);
}

TEST_F(SaveTest, APreCoinLayoutStacksPiecesOneThicknessApartEachWithItsOwnCoinID) {
    ClearBoard();
    const PreCoinData layout = *PreCoinData::Parse(R"({"list": [
        {"x": 1.0, "y": 0.08, "z": -2.0, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 0},
        {"x": 2.5, "y": 0.08, "z": 0.0, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 2},
        {"x": 1.0, "y": 0.08, "z": 2.0, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 1}]})");
    // With a single layout in the list, whichever one is picked must be this one.
    store().preCoinData = {layout};
    store().LoadPreCoins();
    const std::vector<CoinEffect*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 6u) << "amounts 0, 2 and 1: stacks of 1, 3 and 2";
    // No frame runs between the load and these reads, so a stack's pieces still share the exact z
    // of their spot and a float can serve as the key.
    std::map<float, std::vector<CoinEffect*>> stacks;  // by z
    for (CoinEffect* p : pieces) stacks[p->transform().localPosition().z].push_back(p);
    ASSERT_EQ(stacks.size(), 3u);
    EXPECT_EQ(stacks[-2.0f].size(), 1u);
    EXPECT_EQ(stacks[0.0f].size(), 3u);
    EXPECT_EQ(stacks[2.0f].size(), 2u);
    for (auto& [z, stack] : stacks) {
        // From the lowest up, so that index 0 is the base and index k the piece k steps above it.
        std::sort(stack.begin(), stack.end(), [](CoinEffect* a, CoinEffect* b) {
            return a->transform().localPosition().y < b->transform().localPosition().y;
        });
        const std::string look = stack[0]->GetComponent<engine::MeshRenderer>()->material.texture;
        // Coin IDs start at 1 and templates at 0, hence the subtraction.
        const engine::Template& t = board().coinTemplates[static_cast<size_t>(stack[0]->coinID - 1)];
        // One thickness is the mesh height times the template's scale; the third piece of a stack
        // thus lies at 0.08 + 2 * step.
        const float step = t.meshBounds.size().y * t.localScale.y;
        for (size_t k = 0; k < stack.size(); ++k) {
            EXPECT_NEAR(stack[k]->transform().localPosition().y, 0.08f + step * static_cast<float>(k), 1e-5f);
            // Looks are compared with the base, not coin IDs, which may differ within a stack; the
            // counter check at the end goes by each piece's own ID.
            EXPECT_EQ(stack[k]->GetComponent<engine::MeshRenderer>()->material.texture, look) << "looks like its base";
        }
    }
    EXPECT_EQ(Court(coins().useCoinAmount), 6);
    ExpectCountersMatchPieces();
}

TEST(PreCoinDataTest, ReadsTheRotationInItsFieldOrderAndRefusesWhatIsNotALayout) {
    const auto layout = PreCoinData::Parse(
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0.1, "ry": 0.2, "rz": 0.9, "rw": 0.3, "amount": 4}]})");
    ASSERT_TRUE(layout);
    const PreCoinPos& p = layout->list.at(0);
    EXPECT_EQ(p.amount, 4);
    const engine::Quaternion q = p.Rotation();
    // The file's rz of 0.9 must arrive as w and its rw of 0.3 as z. The length is the root of
    // 0.95, about 0.975, so z becomes about 0.308 and w about 0.923; reading the names literally
    // would swap the two.
    const engine::Quaternion expected = engine::Quaternion(0.1f, 0.2f, 0.3f, 0.9f).normalized();  // rw is z, rz is w
    EXPECT_NEAR(q.z, expected.z, 1e-6f);
    EXPECT_NEAR(q.w, expected.w, 1e-6f);

    // Each text has a single defect: the fourth lacks rw, the next three have an amount that is
    // negative, fractional or too large, and the last has a rotation of length zero, which cannot
    // be normalized.
    const char* bad[] = {
        "not json",
        R"({"positions": []})",
        R"({"list": []})",
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0, "ry": 0, "rz": 1, "amount": 0}]})",
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": -1}]})",
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 1.5}]})",
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 1000000}]})",
        R"({"list": [{"x": 1, "y": 2, "z": 3, "rx": 0, "ry": 0, "rz": 0, "rw": 0, "amount": 0}]})",
    };
    for (const char* text : bad) {
        // A new string for each text, so that a message left by the previous one cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(PreCoinData::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
