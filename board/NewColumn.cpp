/*
 * Builds and scrolls the strip of one reel, with symbols read from its machine. Restart leaves one
 * cell at the origin; Spin then starts two sequences that run side by side, one adding cells above
 * the window, the other scrolling. Both set the reel's height by the same formula, and
 * SequenceEnded settles the reel when the second of them finishes. resultIconIndex has to be set
 * before Spin.
 */
#include "board/NewColumn.h"

#include "board/NewSlotMachine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace {
// Symbols returns a reference, so the empty list has to outlive the call.
const std::vector<std::string> kNoSymbols;
}

const std::vector<std::string>& NewColumn::Symbols() const {
    return slotMachine ? slotMachine->itemSprs : kNoSymbols;
}

std::string NewColumn::GetRandomSpr() const {
    const auto& symbols = Symbols();
    if (symbols.empty()) return "";
    return symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
}

std::string NewColumn::GetRandomSpr(int hideindex) const {
    const auto& symbols = Symbols();
    const int count = static_cast<int>(symbols.size());
    if (count == 0) return "";
    if (count == 1) return symbols[0];
    // The offset is 1 to count - 1, so the sum never lands on hideindex: with 10 symbols,
    // hideindex 4 and offset 7 give 11 % 10 = 1. The second modulo keeps a negative hideindex in
    // range.
    const int offset = engine::Random::Range(1, count);
    const int index = ((hideindex + offset) % count + count) % count;
    return symbols[static_cast<size_t>(index)];
}

std::string NewColumn::GetResultSpr() const {
    const auto& symbols = Symbols();
    if (resultIconIndex < 0 || resultIconIndex >= static_cast<int>(symbols.size())) return "";
    return symbols[static_cast<size_t>(resultIconIndex)];
}

engine::Image* NewColumn::NewCell() {
    engine::GameObject* cell = engine::Instantiate(cloneImage, &transform());
    cell->SetActive(true);
    cell->transform().SetLocalPosition({0, 0, 0});
    auto* image = cell->GetComponent<engine::Image>();
    return image ? image : cell->AddComponent<engine::Image>();
}

// The caller has to push the cell back at the end; that keeps the list in order of age, with the
// oldest at the front.
engine::Image* NewColumn::GetNewImage() {
    if (static_cast<int>(imagePoolList.size()) < kMaxPooledCells) return NewCell();
    // The oldest filler has scrolled far below the window by now.
    engine::Image* first = imagePoolList.front().get();
    imagePoolList.erase(imagePoolList.begin());
    return first ? first : NewCell();
}

void NewColumn::Restart(const std::string& firstSymbol) {
    for (const auto& cell : imagePoolList)
        if (cell) engine::Destroy(&cell->gameObject());
    imagePoolList.clear();
    SetReelY(0);
    std::string symbol = firstSymbol;
    if (engine::GameObject* current = currentItem.get()) {
        // Read before the object is destroyed: the new cell carries the last result over to the
        // next spin.
        if (auto* image = current->GetComponent<engine::Image>()) symbol = image->sprite;
        engine::Destroy(current);
        currentItem.reset();
    }
    engine::Image* cell = NewCell();
    cell->sprite = symbol;
    imagePoolList.push_back(cell);
}

void NewColumn::StartGame() {
    const auto& symbols = Symbols();
    Restart(symbols.size() > 1 ? symbols[1] : GetRandomSpr());
}

void NewColumn::ResetGame() { Restart(GetRandomSpr()); }

void NewColumn::Spin() {
    iStartState = 0;
    isReady = false;
    // The strip goes first because it sets itemNum, from which the scroll takes its length.
    StartSequence(StripSequence());
    StartSequence(ScrollSequence());
}

void NewColumn::SetReelY(float y) { transform().SetLocalPosition({0, y, 0}); }

void NewColumn::SequenceEnded() {
    iStartState += 1;
    if (iStartState != 2) return;
    // Settled: the result cell fills the window.
    SetReelY(0);
    // The reel's offset and the cell's cancel out at the end of the scroll, so zeroing both keeps
    // the cell where it arrives.
    if (currentItem) currentItem->transform().SetLocalPosition({0, 0, 0});
    isReady = true;
}

engine::Sequence NewColumn::StripSequence() {
    itemNum = id * 3 + 15;
    int k = itemNum;
    int idx = 0;
    const int n = itemNum + 1;
    const float step = delayBetweenTwoSpawn;
    float t = 0;
    bool resultPending = true;
    bool firstFrame = true;
    for (;;) {
        // The first frame's delta belongs to time before the spin, so it is not counted.
        if (!firstFrame) t += engine::Time::deltaTime();
        firstFrame = false;
        if (t >= static_cast<float>(n) * step) break;
        if (k > 1 && t > step * static_cast<float>(idx)) {
            k -= 1;
            engine::Image* filler = GetNewImage();
            imagePoolList.push_back(filler);
            filler->gameObject().SetActive(true);
            // The row just below the result never shows the result symbol.
            filler->sprite = k == 1 ? GetRandomSpr(resultIconIndex) : GetRandomSpr();
            filler->transform().SetLocalPosition({0, offsetY * static_cast<float>(idx + 1), 0});
            filler->gameObject().name = "item" + std::to_string(idx);
            idx += 1;
        }
        if (resultPending && t > step * static_cast<float>(itemNum)) {
            resultPending = false;
            engine::Image* result = NewCell();
            result->sprite = GetResultSpr();
            // For id 0 itemNum is 15 and a cell is 160 high by default: the result is placed at
            // 160 * 16 = 2560 once the reel is past -2400, about one cell above the window, and
            // sits in it when the reel reaches -2560.
            result->transform().SetLocalPosition({0, offsetY * static_cast<float>(itemNum + 1), 0});
            result->gameObject().name = "resultItem";
            currentItem = &result->gameObject();
        }
        SetReelY(-offsetY * static_cast<float>(n) * engine::Mathf::Clamp01(t / (static_cast<float>(n) * step)));
        co_await engine::NextFrame();
    }
    SequenceEnded();
}

engine::Sequence NewColumn::ScrollSequence() {
    const int n = itemNum + 1;
    const float duration = static_cast<float>(n) * delayBetweenTwoSpawn;
    // Time is measured, not counted per wait: a 0.02 s wait lasts two frames
    // at 60 fps, and counting it as 0.02 s would stretch the scroll.
    const double begin = engine::Time::time();
    for (float t = 0; t < duration; t = static_cast<float>(engine::Time::time() - begin)) {
        SetReelY(-offsetY * static_cast<float>(n) * engine::Mathf::Clamp01(t / duration));
        co_await engine::Wait(0.02);
    }
    // Reel 2 has the longest scroll, 22 cells against 16 and 19, so at equal speed it stops last
    // and reports for the others.
    if (id == 2 && slotMachine) slotMachine->CheckResult();
    SequenceEnded();
}
