/*
 * Checks the scratch mask's pixel bookkeeping without the lucky-draw scene, and the curve that
 * turns pointer moves into stroke points. Scratches go in through Scratch, ScratchList or
 * TryScratchPixel, and the tests compare the running count with the texture's transparent pixels,
 * the number of uploads and the signals raised. The rule behind most cases is that only newly
 * cleared pixels have an effect: a scratch that clears nothing raises no signal and uploads
 * nothing.
 */
#include "luckydraw/ScratchMask.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "luckydraw/UITouchListener.h"

using engine::Vector2;

namespace {

class ScratchMaskTest : public ::testing::Test {
protected:
    ScratchMask* MakeMask(Vector2 size, int radius) {
        ScratchMask* mask = engine::GameObject::Create("mask")->AddComponent<ScratchMask>();
        mask->MakeMask(size, radius);
        // The listeners are added after the mask is made, so only later scratches count. The two
        // counters are shared by all masks of a test.
        mask->OnScratch.AddListener([this] { ++scratches; });
        mask->OnRevealed.AddListener([this] { ++reveals; });
        return mask;
    }
    // Counting transparent pixels in the texture gives a figure independent of scratchedPixels, so
    // the two can be held against each other.
    static int Cleared(const ScratchMask& mask) {
        int n = 0;
        for (const ScratchMask::Pixel& p : mask.maskTexture->GetPixels32()) n += p.a == 0;
        return n;
    }

    // GameObjects are created in this runtime, so it has to exist before MakeMask() is called.
    engine::Runtime runtime;
    int scratches = 0;
    int reveals = 0;
};

TEST_F(ScratchMaskTest, ANewMaskCoversTheWholeCover) {
    ScratchMask* mask = MakeMask({600.9f, 400.2f}, 90);
    EXPECT_EQ(mask->width, 600);
    EXPECT_EQ(mask->height, 400);
    EXPECT_EQ(mask->scratchRadius, 90);
    EXPECT_EQ(mask->maskTexture->width(), 600);
    EXPECT_EQ(mask->maskTexture->GetPixel(599, 399), (ScratchMask::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(Cleared(*mask), 0);
    // Making the mask costs the first upload; the tests below count from 1.
    EXPECT_EQ(mask->maskTexture->uploadCount(), 1);
    mask->Scratch(300, 200, 1);
    mask->Reset();
    EXPECT_EQ(Cleared(*mask), 0);
    EXPECT_EQ(mask->scratchedPixels, 0);

    ScratchMask* empty = MakeMask({NAN, -5}, 90);  // a cover with no size has nothing to scratch
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->height, 0);
    empty->Scratch(0, 0, 1);
    EXPECT_EQ(empty->scratchedPixels, 0);
    // With no pixels at all, zero cleared out of zero must not pass for a revealed card.
    EXPECT_EQ(reveals, 0);
}

TEST_F(ScratchMaskTest, APatchOfRadiusNinetyCovers25793PixelsAndCountsEachOnce) {
    ScratchMask* mask = MakeMask({400, 400}, 90);
    mask->Scratch(200, 200, 1);
    EXPECT_EQ(mask->scratchedPixels, 25793);
    EXPECT_EQ(Cleared(*mask), 25793);
    EXPECT_EQ(mask->maskTexture->GetPixel(200, 200).a, 0);
    // The radius is inclusive: 90 pixels from the centre is cleared, 91 is not. Pixel (266, 266)
    // is 66 off both ways, about 93 away.
    EXPECT_EQ(mask->maskTexture->GetPixel(290, 200).a, 0);
    EXPECT_EQ(mask->maskTexture->GetPixel(291, 200).a, 255);
    EXPECT_EQ(mask->maskTexture->GetPixel(266, 266).a, 255);  // beyond the patch toward its corner
    EXPECT_EQ(scratches, 1);
    EXPECT_EQ(mask->maskTexture->uploadCount(), 2);

    mask->Scratch(200, 200, 1);  // the same spot again
    EXPECT_EQ(mask->scratchedPixels, 25793);
    EXPECT_EQ(scratches, 1);
    EXPECT_EQ(mask->maskTexture->uploadCount(), 2);

    mask->Scratch(210, 200, 1);  // overlapping: only the new pixels count
    EXPECT_EQ(mask->scratchedPixels, Cleared(*mask));
    EXPECT_EQ(scratches, 2);
}

TEST_F(ScratchMaskTest, OnlyPixelsInsideTheMaskAreCleared) {
    struct Case {
        int radius, x, y, cleared;
    };
    // On a 10 x 10 mask. Radius 1 is a plus sign of 5 pixels, radius 2 a
    // patch of 17; a patch larger than the mask clears all of it.
    const Case cases[] = {{1, 5, 5, 5},      {2, 5, 5, 17},         {1, 0, 0, 3},
                          {1, -1, 0, 1},     {1, -2, 0, 0},         {1, 9, 9, 3},
                          {1, 10, 5, 1},     {90, 0, 0, 100},       {90, -91, 5, 0},
                          {1, 2147483647, 0, 0}, {1, -2147483647 - 1, 0, 0}};
    // With radius 1 at (-1, 0) only the right arm of the plus reaches the mask, hence 1; at (0, 0)
    // the centre and two arms do, hence 3. The last two cases use the ends of the int range, where
    // adding the radius to x would overflow.
    for (const Case& c : cases) {
        ScratchMask* mask = MakeMask({10, 10}, c.radius);
        // The counter still holds the scratches of the previous case's mask.
        scratches = 0;
        mask->Scratch(c.x, c.y, 1);
        EXPECT_EQ(mask->scratchedPixels, c.cleared) << c.radius << " at " << c.x << "," << c.y;
        EXPECT_EQ(mask->scratchedPixels, Cleared(*mask));
        EXPECT_EQ(scratches, mask->scratchedPixels > 0 ? 1 : 0);
        EXPECT_EQ(mask->maskTexture->uploadCount(), mask->scratchedPixels > 0 ? 2 : 1);
    }
}

TEST_F(ScratchMaskTest, TheCardIsRevealedOnlyAboveThreeQuartersCleared) {
    ScratchMask* mask = MakeMask({600, 400}, 0);  // radius 0: one pixel per scratch
    // TryScratchPixel clears in this copy but counts on the mask, so the copy has to be written
    // back before Scratch() works on the texture again.
    std::vector<ScratchMask::Pixel> pixels = mask->maskTexture->GetPixels32();
    for (int y = 0; y < 400 && mask->scratchedPixels < 179999; ++y)
        for (int x = 0; x < 600 && mask->scratchedPixels < 179999; ++x) mask->TryScratchPixel(x, y, pixels);
    mask->maskTexture->SetPixels32(std::move(pixels));
    ASSERT_EQ(mask->scratchedPixels, 179999);
    // 600 x 400 is 240000 pixels, and three quarters of that is 180000. The loop stopped in row
    // 299, so the pixels of row 399 are still covered.
    mask->Scratch(599, 399, 1);
    EXPECT_EQ(mask->scratchedPixels, 180000);
    EXPECT_EQ(reveals, 0) << "exactly three quarters is not enough";
    mask->Scratch(598, 399, 1);
    EXPECT_EQ(reveals, 1);
    mask->Scratch(598, 399, 1);  // nothing new: no scratch, no reveal
    EXPECT_EQ(reveals, 1);
    mask->Scratch(597, 399, 1);
    EXPECT_EQ(reveals, 2) << "every later scratch reports again; the card pays once";
}

TEST_F(ScratchMaskTest, AStrokeIsAppliedWithOneUploadAndDropsFractionsTowardZero) {
    ScratchMask* mask = MakeMask({10, 10}, 0);
    // The first point becomes (0, 3), and the next two both become (2, 3), which counts once. (-1,
    // 1) stays outside, and NaN or 3e9 has no int value, so those points clear nothing.
    mask->ScratchList({{-0.9f, 3.7f}, {2.2f, 3.0f}, {2.9f, 3.0f}, {-1.0f, 1.0f}, {NAN, 1}, {3e9f, 1}, {1, -3e9f}});
    EXPECT_EQ(mask->scratchedPixels, 2);
    EXPECT_EQ(mask->maskTexture->GetPixel(0, 3).a, 0);
    EXPECT_EQ(mask->maskTexture->GetPixel(2, 3).a, 0);
    EXPECT_EQ(scratches, 1);
    EXPECT_EQ(mask->maskTexture->uploadCount(), 2);
    // Pixels already cleared and an empty stroke both leave the signal and upload counts alone.
    mask->ScratchList({{0, 3}, {2, 3}});
    mask->ScratchList({});
    EXPECT_EQ(scratches, 1);
    EXPECT_EQ(mask->maskTexture->uploadCount(), 2);
}

TEST(BeizierTest, ACurveOfNSegmentsHasNPlusOnePointsFromMidToEnd) {
    // The curve runs from mid to end; start only bends it and is not itself on the curve.
    const Vector2 start{0, 10}, mid{0, 0}, end{10, 0};
    struct Case {
        int segments;
        size_t points;
    };
    // With 0 segments the result is the same as with 1: just the two ends.
    for (Case c : {Case{10, 11}, Case{2, 3}, Case{1, 2}, Case{0, 2}}) {
        const std::vector<Vector2> points = UITouchListener::Beizier(start, mid, end, c.segments);
        ASSERT_EQ(points.size(), c.points) << c.segments;
        EXPECT_EQ(points.front(), mid);
        EXPECT_EQ(points.back(), end);
    }
    const std::vector<Vector2> half = UITouchListener::Beizier(start, mid, end, 2);
    EXPECT_FLOAT_EQ(half[1].x, 2.5f);  // 0.25 mid + 0.5 start + 0.25 end
    EXPECT_FLOAT_EQ(half[1].y, 5.0f);
    // A straight stroke (control point on the line) gives evenly spaced points.
    const std::vector<Vector2> line = UITouchListener::Beizier({0, 0}, {0, 0}, {150, 0}, 10);
    // Only the order is checked: from the second point on, each x must be greater than the one
    // before, up to the end point.
    for (size_t k = 1; k + 1 < line.size(); ++k) EXPECT_LT(line[k].x, line[k + 1].x);
}

}  // namespace
