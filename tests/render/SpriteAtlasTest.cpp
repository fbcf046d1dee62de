/*
 * Checks the sprite registry in two ways: the shipped atlases must hold usable pixels for a fixed
 * list of names, and broken index files must leave the registry empty. AtlasIndex fills the
 * registry from JSON and Sprites answers lookups from it. That registry is reached through static
 * calls and shared between tests, so the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class SpriteAtlasTest : public ::testing::Test {
protected:
    Runtime runtime;
    void SetUp() override {
        Sprites::Clear();
        Assets::SetRoot(TT_CONTENT_DIR);
    }
    void TearDown() override { Sprites::Clear(); }
};

// Every name the game's screens ask for exists, lies inside its atlas image and is not blank.
TEST_F(SpriteAtlasTest, ShippedAtlasesHoldEveryNamedSprite) {
    ASSERT_GT(AtlasIndex::LoadAll(), 0);
    std::vector<std::string> names = {"btn_green", "btn_blue", "btn_orange", "btn_grey", "btn_round_blue", "icon_coin",
                                      "icon_cash", "icon_wall", "icon_shake", "icon_settings", "icon_lucky_draw",
                                      "icon_redeem", "icon_shop", "badge_free", "badge_video", "panel_bg",
                                      "panel_header", "badge_red", "slot_frame", "slot_middle_bar"};
    // The numbering differs by family: slot symbols start at 0, fruits and coin faces at 1.
    for (int i = 0; i < 10; ++i) names.push_back("slot_symbol_" + std::to_string(i));
    for (int i = 1; i <= 24; ++i) names.push_back("fruit_" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("coin_face_" + std::to_string(i));

    std::map<std::string, std::vector<unsigned char>> images;
    std::map<std::string, std::pair<int, int>> sizes;
    for (const std::string& name : names) {
        auto sprite = Sprites::Find(name);
        ASSERT_TRUE(sprite) << name;
        // Many sprites share an atlas, so each image is decoded once and kept by atlas name
        // together with its size.
        if (!images.count(sprite->atlas)) {
            auto file = Assets::Find("Atlas/" + sprite->atlas, {".png"});
            ASSERT_TRUE(file) << sprite->atlas;
            int w = 0, h = 0, n = 0;
            stbi_uc* px = stbi_load(file->string().c_str(), &w, &h, &n, 4);
            ASSERT_NE(px, nullptr);
            // The pixels are copied into the map, so the decoder's buffer can be freed straight
            // away.
            images[sprite->atlas].assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            sizes[sprite->atlas] = {w, h};
            stbi_image_free(px);
        }
        auto [w, h] = sizes[sprite->atlas];
        const Rect& r = sprite->pixels;
        // These stop the test on failure because the loop below indexes the image by the same
        // bounds.
        ASSERT_LE(r.xMax(), w) << name;
        ASSERT_LE(r.yMax(), h) << name;
        // Counts pixels whose alpha, the fourth byte, is above 200. Rows are taken from the top of
        // the image without a flip. A 100 by 100 sprite needs more than 1000 such pixels to pass.
        int opaque = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (images[sprite->atlas][(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] > 200) ++opaque;
        EXPECT_GT(opaque, static_cast<int>(r.width * r.height) / 10) << name << " is nearly blank";
    }
    // Sliced sprites carry their border; sizes feed SetNativeSize.
    EXPECT_GT(Sprites::Find("btn_green")->border.left, 0);
    EXPECT_EQ(Sprites::Find("slot_symbol_0")->pixels.width, 150);
}

TEST_F(SpriteAtlasTest, MalformedIndexRegistersNothing) {
    testsupport::TempDir dir;
    // The second case lacks the height of its sprite. In the third, "big" ends at 60 + 8 = 68 in
    // an atlas 64 wide, and the valid "ok" beside it must not be registered either: an index is
    // taken whole or not at all.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "{\"atlas\": \"x\", "},
        {"missing field", R"({"atlas": "x", "width": 64, "height": 64, "sprites": {"a": {"x": 0, "y": 0, "w": 8}}})"},
        {"outside the atlas", R"({"atlas": "x", "width": 64, "height": 64, "sprites": {"ok": {"x": 0, "y": 0, "w": 8, "h": 8}, "big": {"x": 60, "y": 0, "w": 8, "h": 8}}})"},
    };
    for (const auto& [what, text] : cases) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before Load reads it. Each case overwrites the last.
        std::ofstream(dir / "x.json") << text;
        LogCapture log;
        EXPECT_EQ(AtlasIndex::Load(dir / "x.json"), -1) << what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AtlasIndex")) << what;
        EXPECT_TRUE(Sprites::Names().empty()) << what;
    }
    LogCapture log;
    // A file that does not exist gives the same -1 as one that cannot be used.
    EXPECT_EQ(AtlasIndex::Load(dir / "missing.json"), -1);
}

}  // namespace
