#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "app/ScreenshotCommand.h"
#include "tests/support/TempDir.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 3; }

    // Pixels in the region (fractions of the picture, from the top left) whose
    // every channel is above `level`.
    int BrightPixels(float x0, float y0, float x1, float y1, int level) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = At(x, y);
                n += p[0] > level && p[1] > level && p[2] > level;
            }
        return n;
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

TEST(ScreenshotTest, APictureAfterPlayHoldsTheBoardAndTheHudCounters) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    const auto file = dir.path() / "shot.png";
    ASSERT_EQ(RunScreenshot({.file = file, .seconds = 2, .width = 270, .height = 480, .dataDir = dir.path() / "data"},
                            stderr),
              0);
    const Picture shot = Load(file);
    ASSERT_TRUE(shot.pixels) << "a PNG at " << file;
    ASSERT_EQ(shot.width, 270);
    ASSERT_EQ(shot.height, 480);

    // The board: coins, walls, bar and box in many colours, not a cleared screen.
    std::set<int> colours;
    for (int y = shot.height / 3; y < shot.height * 3 / 4; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 500u) << "the board region is nearly one colour";

    // The coin counter at the top left: light text on its dark label.
    EXPECT_GT(shot.BrightPixels(0.12f, 0.02f, 0.41f, 0.08f, 190), 40) << "no counter text";
    // The same band at the top right holds only the settings button: the
    // counter's count is not just bright background.
    EXPECT_LT(shot.BrightPixels(0.50f, 0.02f, 0.79f, 0.08f, 190), 10);
}

TEST(ScreenshotTest, AnUnknownSceneOrAnUnwritableFileIsAnErrorNotAPicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    EXPECT_EQ(RunScreenshot({.file = dir.path() / "a.png", .seconds = 0, .scene = "Nowhere", .dataDir = dir.path()},
                            stderr),
              2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.png"));
    EXPECT_EQ(RunScreenshot({.file = dir.path() / "no-such-dir" / "b.png", .seconds = 0, .dataDir = dir.path()}, stderr),
              1);
}

// Mean brightness (0..255) of a region, in fractions of the picture from the top left.
double Brightness(const Picture& p, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x, ++n) {
            const unsigned char* c = p.At(x, y);
            sum += (c[0] + c[1] + c[2]) / 3.0;
        }
    return n ? sum / n : 0;
}

// Pixels of a switch's green "on" track in a region.
int GreenPixels(const Picture& p, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const unsigned char* c = p.At(x, y);
            n += c[1] > 140 && c[1] > c[0] + 50 && c[1] > c[2] + 50;
        }
    return n;
}

TEST(ScreenshotTest, TheSettingsPanelOpenedByAPressCoversTheBoardAndShowsBothSwitches) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    const auto plain = dir.path() / "plain.png", pressed = dir.path() / "settings.png";
    ASSERT_EQ(RunScreenshot({.file = plain, .seconds = 2, .dataDir = dir.path() / "a"}, stderr), 0);
    ASSERT_EQ(RunScreenshot({.file = pressed, .seconds = 2, .dataDir = dir.path() / "b", .presses = {{"SettingBtn"}}},
                            stderr),
              0);
    const Picture before = Load(plain), after = Load(pressed);
    ASSERT_TRUE(before.pixels && after.pixels);
    // The wall button and the board around it, outside the card: dimmed by the backdrop.
    const double lit = Brightness(before, 0.02f, 0.84f, 0.22f, 0.94f);
    EXPECT_LT(Brightness(after, 0.02f, 0.84f, 0.22f, 0.94f), lit * 0.45) << "lit " << lit;
    // Both switches, on: the sound row's and, below it, the music row's.
    EXPECT_GT(GreenPixels(after, 0.65f, 0.327f, 0.826f, 0.377f), 1200) << "sound switch";
    EXPECT_GT(GreenPixels(after, 0.65f, 0.415f, 0.826f, 0.465f), 1200) << "music switch";
}

TEST(ScreenshotTest, PressingAButtonThatIsNotThereNamesItAndListsTheActiveOnes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    const auto file = dir.path() / "shot.png";
    EXPECT_EQ(RunScreenshot({.file = file, .seconds = 1, .dataDir = dir.path() / "data", .presses = {{"Nope", 0.5}}},
                            errors),
              2);
    EXPECT_FALSE(std::filesystem::exists(file));
    std::rewind(errors);
    char line[1024] = {};
    ASSERT_NE(std::fgets(line, sizeof line, errors), nullptr);
    std::fclose(errors);
    const std::string text = line;
    EXPECT_NE(text.find("Nope"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n') << "one line";
    const std::string names = text.substr(text.rfind(':') + 1);
    EXPECT_NE(names.find(" SettingBtn,"), std::string::npos) << text;
    EXPECT_NE(names.find("ShakeBtn"), std::string::npos) << text;
}

}  // namespace

namespace {

// Mean absolute difference of the channels of two pictures over a region (fractions, from the top left).
double Difference(const Picture& a, const Picture& b, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x, ++n)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    return n ? sum / (3.0 * n) : 0;
}

TEST(ScreenshotTest, WithTheDeveloperOverlayThePanelsCoverTheTopLeftAndTheGameIsUnchanged) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    ASSERT_EQ(RunScreenshot({.file = dir / "plain.png", .seconds = 1, .dataDir = dir / "plain"}, stderr), 0);
    ASSERT_EQ(RunScreenshot({.file = dir / "overlay.png", .seconds = 1, .dataDir = dir / "overlay", .debugOverlay = true},
                            stderr),
              0);
    const Picture plain = Load(dir / "plain.png"), overlay = Load(dir / "overlay.png");
    ASSERT_TRUE(plain.pixels && overlay.pixels);
    EXPECT_GT(Difference(plain, overlay, 0.02f, 0.02f, 0.6f, 0.3f), 20) << "the actions' window over the game";
    EXPECT_GT(Difference(plain, overlay, 0.75f, 0.02f, 0.98f, 0.15f), 20) << "the graphs' window";
    EXPECT_LT(Difference(plain, overlay, 0.75f, 0.8f, 1.0f, 1.0f), 1) << "the game below the overlay is the same game";
}

}  // namespace

namespace {

// Pixels of the scratch grid's cream cells in a region (fractions, from the top left):
// warm and light, where the silver cover is grey.
int CreamPixels(const Picture& p, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const unsigned char* c = p.At(x, y);
            n += c[0] > 225 && c[1] > 205 && c[0] > c[2] + 25;
        }
    return n;
}

TEST(ScreenshotTest, AHalfScratchedCardShowsTheGridThroughTheClearedPartOnly) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    const auto file = dir.path() / "half.png";
    // The first card opened, then a zig-zag over the upper half of its cover (picture pixels).
    ASSERT_EQ(RunScreenshot({.file = file,
                             .seconds = 2.5,
                             .scene = "LuckyDrawScene",
                             .dataDir = dir.path() / "data",
                             .presses = {{"GGKCard1", 1.0}},
                             .drags = {{"100,465 100,465 440,465 440,510 100,510 100,555 440,555", 1.5}}},
                            stderr),
              0);
    const Picture shot = Load(file);
    ASSERT_TRUE(shot.pixels);
    // The cover spans about x 0.18-0.82, y 0.46-0.77 of the picture; the drag cleared its upper part.
    const int upper = CreamPixels(shot, 0.2f, 0.47f, 0.8f, 0.55f);
    const int lower = CreamPixels(shot, 0.2f, 0.66f, 0.8f, 0.76f);
    EXPECT_GT(upper, 5000) << "the grid's cells show where the cover was scratched";
    EXPECT_EQ(lower, 0) << "the cover still hides the rest";
}

}  // namespace
