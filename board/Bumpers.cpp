/*
 * Raises and lowers the side walls through sequences that step the local height. Starting one
 * through Run stops the one before, so two movements never compete for the height. Rise passes
 * into the close watch and that into the fall, all under the one handle in running_.
 */
#include "board/Bumpers.h"

#include "common/AudioManager.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"

namespace {
constexpr double kWatchInterval = 1.0;  // seconds between two checks of the wall item
constexpr int kWallItem = 1;
}  // namespace

void Bumpers::Run(engine::Sequence sequence) {
    if (running_) StopSequence(running_);
    running_ = StartSequence(std::move(sequence));
}

void Bumpers::SetHeight(float y) {
    engine::Vector3 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
}

void Bumpers::OpenWall() {
    isOpenWall = true;
    Run(Rise());
}

void Bumpers::CloseWall() {
    isOpenWall = false;
    Run(Fall());
}

void Bumpers::SetWallState(bool bOpen) {
    isOpenWall = bOpen;
    SetHeight(bOpen ? hightHeight : lowHeight);
    if (bOpen)
        Run(CloseWatch());
    else if (running_)
        StopSequence(running_);
}

engine::Sequence Bumpers::Rise() {
    AudioManager::PlaySoundStatic("up");
    co_await Move(lowHeight, hightHeight);
    co_await CloseWatch();
}

engine::Sequence Bumpers::Fall() {
    isOpenWall = false;
    AudioManager::PlaySoundStatic("down");
    co_await Move(hightHeight, lowHeight);
}

engine::Sequence Bumpers::Move(float from, float to) {
    // 51 steps in float arithmetic, about 2.55 s.
    for (float t = 0; t < 1; t += addTime) {
        // At t = 0.5 a rise sets 1.772 + 0.759 * 0.5 = 2.1515. The last t is just under 1, so the
        // walls end a hair short of the target.
        SetHeight(from + (to - from) * t);
        co_await engine::Wait(waitTime);
    }
}

// With no CoinCtrl or an item period already over, the loop never waits and the walls fall at
// once.
engine::Sequence Bumpers::CloseWatch() {
    while (CoinCtrl::sInstance && CoinCtrl::sInstance->IsInItemCD(kWallItem)) co_await engine::Wait(kWatchInterval);
    co_await Fall();
}
