// The cover of a scratch card: a mask as large as the cover, alpha 255 where
// the card is hidden and 0 where it has been scratched away, drawn through
// the cover's MaskedImage on the same object. Touch points (in mask pixels,
// origin at the lower-left corner) clear round patches; the cleared pixels
// are counted as they change, each once, and once more than three quarters
// are cleared every further scratch fires OnRevealed (the card pays out on
// the first).
//
//   ScratchMask* mask = coverObject->AddComponent<ScratchMask>();   // sized to its rectangle when it wakes
//   mask->OnRevealed.AddListener([card] { card->ShowRewards(); });
//   mask->Scratch(120, 80, 1);                       // one touch point
//   mask->ScratchList(strokePoints);                 // a stroke: one edit, one upload
//
// A stroke changes the mask in place and hands only the rows it touched to
// the GPU copy.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/WritableTexture.h"

class ScratchMask : public engine::Component {
public:
    using Pixel = engine::WritableTexture::Pixel;

    int scratchRadius = 10;  // radius of a scratched patch, mask pixels
    engine::Event<> OnScratch;   // after every scratch that cleared at least one pixel
    engine::Event<> OnRevealed;  // after a scratch that leaves more than 3/4 cleared
    std::shared_ptr<engine::WritableTexture> maskTexture;  // shown by the MaskedImage of this object
    int width = 0;   // mask size in pixels: the cover's size, fractions dropped
    int height = 0;
    int scratchedPixels = 0;  // pixels cleared since the mask was made

    // With a RectTransform: the mask is made for its rectangle, patches of GGKPanel::scratchR.
    void Awake() override;
    // Sizes the mask to the cover and covers it whole.
    void MakeMask(engine::Vector2 coverSize, int radius);
    // A new mask, covered whole, shown by this object's MaskedImage; forgets what was cleared.
    void Reset();
    // Clears the patch around one point; type is not consulted.
    void Scratch(int xCenter, int yCenter, int type);
    // Clears the patch around every point of a stroke (fractions dropped
    // toward zero), with one write-back and one upload for the whole stroke.
    void ScratchList(const std::vector<engine::Vector2>& pointList);
    // Clears one pixel of pixels; false when it lies outside the mask or was
    // already clear.
    bool TryScratchPixel(int posX, int posY, std::span<Pixel> pixels);
    // The share of the mask cleared, 0..1.
    float ClearedShare() const;

private:
    // Clears the patch around (x, y); widens rows to the rows it changed.
    bool ScratchPatch(int x, int y, std::span<Pixel> pixels, engine::WritableTexture::Rows& rows);
    void Commit(engine::WritableTexture::Rows rows);
};
