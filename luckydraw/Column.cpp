/*
 * Plays one reel by sliding its own transform down past symbol images placed above the window.
 * Spin starts two sequences that run side by side: StripBuilder places the strip and the result,
 * and ReelMover ends the play and, on reel 2, reports it. Both take the reel's position from PlayY
 * and their own start time, so it doesn't matter which of them writes last in a frame. ResetGame
 * has to run between plays, because it puts the reel back at 0 and takes over the image held in
 * currentItem.
 */
#include "luckydraw/Column.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "luckydraw/SlotMachine.h"

namespace {
// Symbols returns a reference, so the list used when there is no slot machine has to outlive the
// call.
const std::vector<std::string> kNoSymbols;
}

const std::vector<std::string>& Column::Symbols() const { return slotMachine ? slotMachine->itemSprs : kNoSymbols; }

std::string Column::GetRandomSpr() const {
    const auto& symbols = Symbols();
    if (symbols.empty()) return "";
    return symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
}

// Adds an offset of 1 to count - 1 and wraps, which can't come back to hideindex: with 5 symbols
// and hideindex 4, the sums 5 to 8 give 0 to 3. The second modulo keeps the index from going
// negative when hideindex is. A single symbol is returned even if it is the hidden one.
std::string Column::GetRandomSpr(int hideindex) const {
    const auto& symbols = Symbols();
    const int count = static_cast<int>(symbols.size());
    if (count == 0) return "";
    if (count == 1) return symbols[0];
    const int index = (hideindex + engine::Random::Range(1, count)) % count;
    return symbols[static_cast<size_t>((index + count) % count)];
}

std::string Column::GetResultSpr() const {
    const auto& symbols = Symbols();
    if (resultIconIndex < 0 || resultIconIndex >= static_cast<int>(symbols.size())) return "";
    return symbols[static_cast<size_t>(resultIconIndex)];
}

engine::Image* Column::NewImage() {
    engine::GameObject* go = engine::Instantiate(cloneImage, &transform());
    go->SetActive(true);
    go->transform().SetLocalPosition({0, 0, 0});
    auto* image = go->GetComponent<engine::Image>();
    return image ? image : go->AddComponent<engine::Image>();
}

// Grows the pool to kPoolSize, then moves the oldest image to the back and hands it out again. By
// the fifth symbol of a play the reel is over four slots down, so the resting image it reuses has
// left the window.
engine::Image* Column::GetNewImage() {
    if (static_cast<int>(imagePoolList.size()) < kPoolSize) {
        engine::Image* image = NewImage();
        imagePoolList.push_back(image);
        return image;
    }
    engine::Ref<engine::Image> first = imagePoolList.front();
    imagePoolList.erase(imagePoolList.begin());
    imagePoolList.push_back(first);
    return first.get();
}

void Column::ResetGame() {
    for (const auto& image : imagePoolList)
        if (image) engine::Destroy(&image->gameObject());
    imagePoolList.clear();
    SetReelY(0);
    engine::Image* image = NewImage();
    if (engine::GameObject* current = currentItem.get()) {
        auto* shown = current->GetComponent<engine::Image>();
        // The sprite must be read before the old result is destroyed, so the new resting image
        // shows the same symbol at the origin.
        image->sprite = shown ? shown->sprite : GetRandomSpr();
        engine::Destroy(current);
        currentItem.reset();
    } else {
        image->sprite = GetRandomSpr();
    }
    imagePoolList.push_back(image);
}

// itemNum is set first because both sequences read it while they run. Reels 0, 1 and 2 get 15, 18
// and 21.
void Column::Spin() {
    itemNum = 3 * id + 15;
    StartSequence(StripBuilder());
    StartSequence(ReelMover());
}

void Column::SetReelY(float y) { transform().SetLocalPosition({0, y, 0}); }

float Column::PlaySeconds() const { return static_cast<float>(itemNum + 1) * delayBetweenTwoSpawn; }

// Down from 0 to (itemNum + 1) slots over the play, evenly.
float Column::PlayY(float seconds) const {
    return -offsetY * static_cast<float>(itemNum + 1) * std::min(1.0f, seconds / PlaySeconds());
}

// At the end of a play the reel stands at minus this height, so the two cancel out: for reel 0, 16
// slots of 160 are 2560 up and 2560 down.
void Column::PlaceResult() {
    engine::Image* result = NewImage();
    result->sprite = GetResultSpr();
    result->transform().SetLocalPosition({0, offsetY * static_cast<float>(itemNum + 1), 0});
    result->gameObject().name = "resultItem";
    currentItem = &result->gameObject();
}

engine::Sequence Column::StripBuilder() {
    const double begin = engine::Time::time();
    int k = itemNum;
    int idx = 0;
    bool resultPending = true;
    for (;;) {
        const float t = static_cast<float>(engine::Time::time() - begin);
        if (t >= PlaySeconds()) break;
        // At most one symbol is placed a frame, each about one slot before it reaches the window.
        // k stops at 1, which gives itemNum - 1 symbols in slots 1 to itemNum - 1.
        if (k >= 2 && t > delayBetweenTwoSpawn * static_cast<float>(idx)) {
            k -= 1;
            engine::Image* image = GetNewImage();
            image->gameObject().SetActive(true);
            // The symbol just below the empty slot is never the result.
            image->sprite = k == 1 ? GetRandomSpr(resultIconIndex) : GetRandomSpr();
            image->transform().SetLocalPosition({0, offsetY * static_cast<float>(idx + 1), 0});
            idx += 1;
        }
        if (resultPending && t > delayBetweenTwoSpawn * static_cast<float>(itemNum)) {
            resultPending = false;
            PlaceResult();
        }
        SetReelY(PlayY(t));
        co_await engine::NextFrame();
    }
    // A frame long enough to skip the result's moment still lands the result.
    if (resultPending) PlaceResult();
}

engine::Sequence Column::ReelMover() {
    // Time is measured, not counted per wait: at 60 frames a second a 0.02 s
    // wait lasts two frames, and counting it as 0.02 s would leave the reel
    // behind the strip builder's position and pay out after it had stopped.
    const double begin = engine::Time::time();
    for (;;) {
        const float u = static_cast<float>(engine::Time::time() - begin);
        if (u >= PlaySeconds()) break;
        SetReelY(PlayY(u));
        co_await engine::Wait(0.02);
    }
    // The last wait can end past the play's time, so the exact end position is set before the
    // result is checked. Reel 2 reports because its play is the longest.
    SetReelY(PlayY(PlaySeconds()));
    if (id == 2 && slotMachine) slotMachine->CheckResult();
}
