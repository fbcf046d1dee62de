// The cover of a scratch card: a mask texture as large as the cover, alpha
// 255 where the card is hidden and 0 where it has been scratched away.
// Touch points (in mask pixels, origin at the lower-left corner) clear round
// patches; the cleared pixels are counted as they change, each once, and
// once more than three quarters are cleared every further scratch fires
// OnRevealed (the card pays out on the first).
//
//   ScratchMask* mask = cardObject->AddComponent<ScratchMask>();
//   mask->MakeMask(coverRect.size(), 90);
//   mask->OnRevealed.AddListener([card] { card->ShowRewards(); });
//   mask->Scratch(120, 80, 1);                       // one touch point
//   mask->ScratchList(strokePoints);                 // a stroke: one read, one upload
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "luckydraw/MaskTexture.h"

class ScratchMask : public engine::Component {
public:
    int scratchRadius = 10;  // radius of a scratched patch, mask pixels
    engine::Event<> OnScratch;   // after every scratch that cleared at least one pixel
    engine::Event<> OnRevealed;  // after a scratch that leaves more than 3/4 cleared
    MaskTexture maskTexture;
    int width = 0;   // mask size in pixels: the cover's size, fractions dropped
    int height = 0;
    int scratchedPixels = 0;  // pixels cleared since the mask was made

    // Sizes the mask to the cover and covers it whole.
    void MakeMask(engine::Vector2 coverSize, int radius);
    // Covers the whole mask again and forgets what was cleared.
    void Reset();
    // Clears the patch around one point; type is not consulted.
    void Scratch(int xCenter, int yCenter, int type);
    // Clears the patch around every point of a stroke (fractions dropped
    // toward zero), with one write-back and one upload for the whole stroke.
    void ScratchList(const std::vector<engine::Vector2>& pointList);
    // Clears one pixel of pixels; false when it lies outside the mask or was
    // already clear.
    bool TryScratchPixel(int posX, int posY, std::vector<MaskTexture::Pixel>& pixels);

private:
    bool ScratchPatch(int x, int y, std::vector<MaskTexture::Pixel>& pixels);
    void Commit(std::vector<MaskTexture::Pixel> pixels);
};
