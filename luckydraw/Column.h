// One reel of the lucky-draw slot machine. At rest it shows one symbol at
// its origin, the middle of its masked window. A play builds a fresh strip
// above the window, itemNum - 1 random symbols one slot apart (the one just
// below the empty slot never the result), leaves slot itemNum empty and
// puts the result symbol in slot itemNum + 1, and slides the reel down
// itemNum + 1 slots in 0.1 s per slot, so the result lands in the window.
// The strip reuses at most five images.
//
//   column->ResetGame();      // one image: the last result, or a random symbol
//   column->SetResult(4);
//   column->Spin();           // 1.6 s, 1.9 s or 2.2 s for reels 0, 1, 2
//
// Reel 2 tells SlotMachine::CheckResult when it has stopped.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class SlotMachine;

class Column : public engine::Component {
public:
    static constexpr int kPoolSize = 5;  // strip images a reel cycles through

    int id = 0;                          // the reel's number 0, 1 or 2
    engine::Template cloneImage;         // one symbol: an object with an Image
    engine::Ref<SlotMachine> slotMachine;  // whose symbols it shows and whom reel 2 tells
    float delayBetweenTwoSpawn = 0.1f;   // seconds per slot
    float offsetY = 160;                 // height of one slot
    int itemNum = 0;                     // symbols the reel passes in a play: 3 * id + 15
    int resultIconIndex = 0;             // the result symbol
    std::vector<engine::Ref<engine::Image>> imagePoolList;  // strip images, least recently placed first
    engine::Ref<engine::GameObject> currentItem;            // the last play's result image ("resultItem")

    void ResetGame();
    void SetResult(int index) { resultIconIndex = index; }
    void Spin();
    std::string GetRandomSpr() const;
    // Any symbol but hideindex.
    std::string GetRandomSpr(int hideindex) const;
    std::string GetResultSpr() const;
    engine::Image* GetNewImage();

private:
    const std::vector<std::string>& Symbols() const;
    engine::Image* NewImage();
    void SetReelY(float y);
    float PlaySeconds() const;
    float PlayY(float seconds) const;
    void PlaceResult();
    engine::Sequence StripBuilder();
    engine::Sequence ReelMover();
};
