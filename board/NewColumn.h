// One reel of the board slot machine. The reel object moves down through a
// masked window: a spin lays a strip of random filler cells above the window
// and the result cell at its top, scrolls the strip down until the result
// cell sits in the window, and settles there. Fillers are pooled (at most 8
// cells per reel). The machine drives it:
//
//   column->ResetGame();                 // before a spin: one cell showing the last result
//   column->resultIconIndex = 4;
//   column->Spin();                      // 1.6 s, 1.9 s or 2.2 s for ids 0, 1, 2
//
// The reel with id 2 reports the end of its scroll to NewSlotMachine::CheckResult.
#pragma once

#include <string>
#include <vector>

#include "economy/BoardPace.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class NewSlotMachine;

class NewColumn : public engine::Component {
public:
    static constexpr int kMaxPooledCells = 8;  // filler cells kept per reel

    int id = 0;                               // reel index 0, 1 or 2
    engine::Template cloneImage;              // one symbol cell: an object with an Image
    engine::Ref<NewSlotMachine> slotMachine;  // the machine whose symbols the reel shows
    float delayBetweenTwoSpawn = BoardPace::kReelCellSeconds;  // seconds per cell of scroll
    float offsetY = 160;                      // height of one cell, UI units
    int itemNum = 0;                          // cells of this spin's strip: id * 3 + 15
    std::vector<engine::Ref<engine::Image>> imagePoolList;  // filler cells, reused
    engine::Ref<engine::GameObject> currentItem;            // the result cell of the last spin
    int resultIconIndex = 0;                  // symbol index of the result
    int iStartState = 0;                      // this spin's two sequences that have ended
    bool isReady = true;                      // settled; cleared when a spin starts

    // Clears the pool and shows one cell at the origin: the last result's
    // symbol, or symbol 1 before the first spin.
    void StartGame();
    // The same, but a random symbol before the first spin.
    void ResetGame();
    // Starts the strip and the scroll sequences.
    void Spin();
    // Seconds the scroll of a spin takes: (itemNum + 1) cells.
    float ScrollSeconds() const { return BoardPace::ReelScrollSeconds(id, delayBetweenTwoSpawn); }

    std::string GetRandomSpr() const;
    // Any symbol but `hideindex`, uniformly.
    std::string GetRandomSpr(int hideindex) const;
    std::string GetResultSpr() const;
    // A filler cell: a new one while the pool holds fewer than 8, else the
    // pool's first, taken out of the pool.
    engine::Image* GetNewImage();

private:
    // Empties the pool and puts one cell at the origin; `firstSymbol` when
    // there is no current item.
    void Restart(const std::string& firstSymbol);
    engine::Image* NewCell();
    const std::vector<std::string>& Symbols() const;
    void SetReelY(float y);
    void SequenceEnded();
    engine::Sequence StripSequence();
    engine::Sequence ScrollSequence();
};
