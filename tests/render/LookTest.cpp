// What a player sees, from drawn pictures of the whole game: the walls and
// the collect box inside the picture on a 20:9 phone and in a landscape
// window, the start-up cover (alone in the first frame), the contrast of the
// HUD's texts, the level-up banner, and the music switched off across a
// restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "common/AudioManager.h"
#include "economy/CoinCtrl.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlAudio.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MainHud.h"
#include "scenes/Scenes.h"
#include "shell/Loading.h"
#include "tests/support/TempDir.h"
#include "ui/LevelBanner.h"
#include "ui/MainMenu.h"
#include "ui/ScreenUnit.h"
#include "ui/SettingPanel.h"
#include "ui/ToggleButton.h"

namespace {

using engine::render::Pixels;

constexpr float kFrame = 1.0f / 60;

struct Rgb {
    int r, g, b;
};

// A pixel of a picture, the origin at the lower-left as screen points are.
Rgb At(const Pixels& p, int x, int y) {
    const size_t i = (static_cast<size_t>(p.height - 1 - y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// Relative luminance of an sRGB colour, and the contrast ratio of two.
double Luminance(Rgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The pixels where two pictures of one moment differ: the bounding box of
// what was hidden between them, and how many.
struct Region {
    int count = 0, xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
};
Region Changed(const Pixels& a, const Pixels& b, int x0, int x1) {
    Region r;
    for (int y = 0; y < a.height; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = At(a, x, y), q = At(b, x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 30) continue;
            ++r.count;
            r.xMin = std::min(r.xMin, x);
            r.xMax = std::max(r.xMax, x);
            r.yMin = std::min(r.yMin, y);
            r.yMax = std::max(r.yMax, y);
        }
    return r;
}

// The game as the screenshot command runs it, drawn only when asked: a
// session over a fresh data directory, the window of the given size with the
// game's side bands, and "Main" loaded.
class Game {
public:
    Game(const std::filesystem::path& dataDir, int width, int height) {
        session_ = std::make_unique<Session>(Session::Options{.dataDir = dataDir, .clocks = Session::Clocks::GameTime});
        const GameWindowLook look = WindowLook();
        std::string error;
        renderer_ = engine::render::Renderer::Create({.window = {.width = width,
                                                                 .height = height,
                                                                 .offscreen = true,
                                                                 .widestAspect = look.widestAspect,
                                                                 .bandColor = look.band,
                                                                 .bandTrimColor = look.trim}},
                                                     error);
        EXPECT_TRUE(renderer_) << error;
        engine::AtlasIndex::LoadAll();
        RegisterGameScenes(session_->runtime());
        session_->runtime().LoadSceneNow("Main");
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    engine::render::Renderer& renderer() { return *renderer_; }
    void Play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) runtime().Tick(kFrame);
    }
    // A picture of the game as it stands now.
    Pixels Draw() {
        renderer_->Draw();
        return renderer_->ReadPixels();
    }
    MainMenu& menu() { return *engine::FindObjectOfType<MainMenu>(); }

private:
    std::unique_ptr<Session> session_;
    std::unique_ptr<engine::render::Renderer> renderer_;
};

void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Both walls and the collect box at the end of its run, tipped, lie inside
// the game's picture, the box above the HUD's buttons; a landscape window
// shows the picture between bands of the cabinet's colour.
TEST(LookTest, BothWallsAndTheTippedBoxLieInsideThePictureOnATallPhoneAndInALandscapeWindow) {
    UseOffscreenDrivers();
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1080, 2400}, Size{1200, 900}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        testsupport::TempDir dir;
        Game game(dir.path(), size.width, size.height);
        game.Play(7.45);  // the box reached its right end at 7 s and stands tipped on its side
        const int pictureWidth = engine::Screen::width();
        const int x0 = (size.width - pictureWidth) / 2, x1 = x0 + pictureWidth;
        const float scale = game.menu().gameObject().GetComponent<engine::Canvas>()->scaleFactor();

        const Pixels all = game.Draw();
        engine::GameObject* box = engine::GameObject::Find("CollectBox");
        ASSERT_NE(box, nullptr);
        box->SetActive(false);
        const Pixels noBox = game.Draw();
        for (const char* wall : {"BumperWalls", "GuideLeft", "GuideRight"}) engine::GameObject::Find(wall)->SetActive(false);
        const Pixels noWalls = game.Draw();

        const Region boxPixels = Changed(all, noBox, 0, size.width);
        ASSERT_GT(boxPixels.count, 500) << "the box is drawn";
        EXPECT_GT(boxPixels.xMin, x0);
        EXPECT_LT(boxPixels.xMax, x1 - 1);
        EXPECT_GT(boxPixels.yMin, kHudBottomBand * scale) << "above the buttons";
        EXPECT_LT(boxPixels.yMax, size.height - kHudTopBand * scale);
        const int middle = (x0 + x1) / 2;
        const Region left = Changed(noBox, noWalls, 0, middle), right = Changed(noBox, noWalls, middle, size.width);
        EXPECT_GT(left.count, 500) << "the left wall is drawn";
        EXPECT_GT(right.count, 500) << "the right wall is drawn";
        EXPECT_GT(left.xMin, x0) << "the left wall ends inside the picture";
        EXPECT_LT(right.xMax, x1 - 1) << "the right wall ends inside the picture";

        if (x0 > 0) {
            // The side bands in the cabinet's colour, never the game stretched over them.
            const GameWindowLook look = WindowLook();
            for (int x : {0, x0 / 2, size.width - 1}) {
                const Rgb band = At(all, x, size.height / 2);
                EXPECT_NEAR(band.r, look.band.r * 255, 2) << x;
                EXPECT_NEAR(band.b, look.band.b * 255, 2) << x;
            }
        }
    }
}

TEST(LookTest, TheCoverIsTheFirstFrameUntilTwoSecondsAndALaterLoadHidesItAtOnce) {
    UseOffscreenDrivers();
    testsupport::TempDir dir;
    Game game(dir.path(), 270, 480);
    game.Play(kFrame);
    engine::GameObject* cover = engine::GameObject::Find("LoadingCover");
    ASSERT_NE(cover, nullptr);
    const Pixels first = game.Draw();
    const engine::render::FrameStats coverFrame = game.renderer().lastFrame();
    EXPECT_EQ(coverFrame.meshInstances, 0) << "the first frame draws the cover alone";
    EXPECT_LT(coverFrame.uiGraphics, 10);
    // The cover's purple in a corner where the HUD's coin counter will be, its gold coin in the middle.
    const Rgb corner = At(first, 20, 480 - 30), middle = At(first, 135, 240 + 15);
    EXPECT_LT(std::abs(corner.r - 0x2A) + std::abs(corner.g - 0x14) + std::abs(corner.b - 0x50), 40);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 140);
    EXPECT_LT(middle.b, 120);

    game.Draw();
    EXPECT_GT(game.renderer().lastFrame().meshInstances, 0) << "later frames draw the board behind the cover";
    game.Play(1.9);
    EXPECT_TRUE(cover->activeSelf()) << "up for 2 s";
    game.Play(0.15);
    EXPECT_FALSE(cover->activeSelf());
    const Rgb later = At(game.Draw(), 20, 480 - 30);
    EXPECT_GT(std::abs(later.r - corner.r) + std::abs(later.g - corner.g) + std::abs(later.b - corner.b), 40)
        << "the HUD shows where the cover was";

    game.runtime().LoadSceneNow("Main");  // back from the lucky draw, as it were
    auto* again = engine::FindObjectOfType<Loading>(true);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->gameObject().activeSelf()) << "hidden at once on a later load";
}

// What a text reads as: its fill against what lies next to its strokes. In
// the text's box, the fill is every pixel within a few levels of the text's
// colour (its glyphs' cores) and the surround every pixel two pixels from
// the fill (the outline where there is one, else what lies behind); the
// ratio is that of their median luminances.
struct Reading {
    double ratio = 0;
    int fillPixels = 0;
};
Reading Read(const Pixels& px, engine::Text& text) {
    engine::Vector3 c[4];
    text.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const float s = text.gameObject().GetComponentInParent<engine::Canvas>()->scaleFactor();
    const int x0 = std::max(0, static_cast<int>(c[0].x * s)), y0 = std::max(0, static_cast<int>(c[0].y * s));
    const int x1 = std::min(px.width, static_cast<int>(c[2].x * s)), y1 = std::min(px.height, static_cast<int>(c[2].y * s));
    const Rgb want{static_cast<int>(text.color.r * 255), static_cast<int>(text.color.g * 255),
                   static_cast<int>(text.color.b * 255)};
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 4 || h <= 4) return {};
    std::vector<char> fill(static_cast<size_t>(w * h), 0);
    std::vector<double> fills, surrounds;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = At(px, x, y);
            if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) > 24) continue;
            fill[static_cast<size_t>((y - y0) * w + (x - x0))] = 1;
            fills.push_back(Luminance(p));
        }
    auto isFill = [&](int x, int y) {
        return x >= x0 && x < x1 && y >= y0 && y < y1 && fill[static_cast<size_t>((y - y0) * w + (x - x0))];
    };
    for (int y = y0 + 2; y < y1 - 2; ++y)
        for (int x = x0 + 2; x < x1 - 2; ++x) {
            bool near = false, ring = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!isFill(x + dx, y + dy)) continue;
                    (std::max(std::abs(dx), std::abs(dy)) <= 1 ? near : ring) = true;
                }
            if (ring && !near) surrounds.push_back(Luminance(At(px, x, y)));
        }
    if (fills.size() < 20 || surrounds.size() < 20) return {0, static_cast<int>(fills.size())};
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {Contrast(median(fills), median(surrounds)), static_cast<int>(fills.size())};
}

// Every text of the HUD, shown as a player meets it, reads at 4.5:1 or more
// against what lies behind it.
TEST(LookTest, EveryHudTextReadsAtFourAndAHalfToOneOrMore) {
    UseOffscreenDrivers();
    testsupport::TempDir dir;
    Game game(dir.path(), 1080, 1920);
    game.Play(2.5);  // the cover is gone; no tap yet, so the first-time hint shows
    MainMenu& menu = game.menu();
    auto* level = engine::FindObjectOfType<LevelBanner>();
    ASSERT_NE(level, nullptr);
    auto text = [](const char* name) -> engine::Text* {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    auto lastGain = [&menu]() -> engine::Text* {
        const auto& labels = menu.addCoinAniParent->transform().children();
        return labels.empty() ? nullptr : labels.back()->gameObject().GetComponent<engine::Text>();
    };
    struct Case {
        const char* what;
        std::function<void()> show;
        std::function<engine::Text*()> text;
    };
    const std::vector<Case> cases = {
        {"coin counter", [] {}, [&] { return menu.curCoinText.get(); }},
        {"level", [] {}, [&] { return level->levelText.get(); }},
        {"free-coin countdown", [] { CoinCtrl::sInstance->AddCoin(-CoinCtrl::sInstance->curCoinAmount); },  // counts down below 30
         [&] { return menu.nextCoinTimeText.get(); }},
        {"wall cooldown", [&] { menu.itemCDTextList[0]->text = "End in:95s"; }, [&] { return menu.itemCDTextList[0].get(); }},
        {"button caption", [] {}, [&] { return text("Caption"); }},
        {"first-time hint", [] {}, [&] { return engine::GameObject::Find("FirstTapHint")->transform().Find("Label/Text")->gameObject().GetComponent<engine::Text>(); }},
        {"lucky-draw tip", [&] { menu.ShowLDBtnTips(); }, [&] { return menu.ldTips->transform().Find("Text")->gameObject().GetComponent<engine::Text>(); }},
        {"chance counter", [&] {
             menu.lhjCountText->text = "×3";
             menu.lhjCountAni->Play("leftShopBtn_Shown");
         }, [&] { return menu.lhjCountText.get(); }},
        {"remaining prizes", [&] { menu.PlayRestCoinAni(2, 25); }, [&] { return menu.restCoinText[1].get(); }},
        {"cash gain", [&] { menu.PlayAddCountAni(1, 0.05f); }, lastGain},
        {"coin gain", [&] { menu.PlayAddCountAni(2, 25); }, lastGain},
        {"level-up banner", [&] { level->ShowLevelUp(2); }, [&] { return level->bannerText.get(); }},
    };
    for (const Case& c : cases) {
        c.show();
        game.Play(0.4);  // pop-ins and counters settle
        engine::Text* shown = c.text();
        ASSERT_NE(shown, nullptr) << c.what;
        const Reading reading = Read(game.Draw(), *shown);
        std::printf("contrast  %-20s %-16s %5.1f : 1  (%d fill pixels)\n", c.what, shown->text.c_str(), reading.ratio,
                    reading.fillPixels);
        EXPECT_GE(reading.ratio, 4.5) << c.what << " \"" << shown->text << "\"";
    }
}

TEST(LookTest, AForcedLevelUpShowsItsBannerWithCheeringAndTakesNoTap) {
    UseOffscreenDrivers();
    testsupport::TempDir dir;
    Game game(dir.path(), 540, 960);
    game.Play(2.5);
    auto* level = engine::FindObjectOfType<LevelBanner>();
    ASSERT_NE(level, nullptr);
    CoinCtrl::sInstance->LevelUp();
    CoinCtrl::sInstance->LevelUp();  // two in one frame: one banner, one cheer
    game.Play(0.5);
    ASSERT_TRUE(level->banner->activeInHierarchy());
    EXPECT_EQ(level->bannerText->text, "Level 3!");
    EXPECT_EQ(level->levelText->text, "Lv 3");
    const auto& played = AudioManager::instance->soundAudioSources->history();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& r) { return r.clip == "SFX/cheering"; }), 1);

    // The ribbon is drawn where the banner stands, and a press there goes through to the board.
    engine::Vector3 c[4];
    level->banner->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const float s = level->banner->GetComponentInParent<engine::Canvas>()->scaleFactor();
    const engine::Vector2 centre{(c[0].x + c[2].x) / 2 * s, (c[0].y + c[2].y) / 2 * s};
    const Rgb ribbon = At(game.Draw(), static_cast<int>((c[0].x + (c[2].x - c[0].x) * 0.14f) * s), static_cast<int>(centre.y));
    EXPECT_GT(ribbon.r, 150);
    EXPECT_LT(ribbon.g, 120) << "the red ribbon beside its text";
    EXPECT_FALSE(engine::EventSystem::Raycast(centre)) << "the banner takes no tap";

    game.Play(LevelBanner::kBannerSeconds);
    EXPECT_FALSE(level->banner->activeInHierarchy());
}

TEST(LookTest, TheMusicPlaysUntilItsSwitchIsTurnedOffAndStaysOffAfterARestart) {
    UseOffscreenDrivers();
    testsupport::TempDir dir;
    auto launch = [&dir](engine::render::SdlAudio*& audio) {
        auto game = std::make_unique<Game>(dir.path(), 270, 480);
        std::string error;
        auto opened = engine::render::SdlAudio::Open(error);
        EXPECT_TRUE(opened) << error;
        audio = game->runtime().AddSystem(std::move(opened));
        game->Play(2.5);  // the scene's components start in the first frame, the sound device open
        return game;
    };
    engine::render::SdlAudio* audio = nullptr;
    {
        auto game = launch(audio);
        AudioManager* sounds = AudioManager::instance;
        ASSERT_NE(sounds, nullptr);
        EXPECT_EQ(audio->PlayingClip(*sounds->musicAudioSource), "SFX/music_board");
        game->menu().OnOpenSetting();
        game->Play(0.1);
        auto* settings = engine::FindObjectOfType<SettingPanel>();
        ASSERT_TRUE(settings && settings->musicToggle);
        ASSERT_TRUE(settings->musicToggle->clickBtn->Click());
        EXPECT_EQ(audio->PlayingClip(*sounds->musicAudioSource), "");
        EXPECT_FALSE(settings->musicToggle->IsSelected());
        game->Play(0.1);
    }
    auto game = launch(audio);
    EXPECT_EQ(audio->PlayingClip(*AudioManager::instance->musicAudioSource), "") << "off across the restart";
    game->menu().OnOpenSetting();
    game->Play(0.1);
    auto* settings = engine::FindObjectOfType<SettingPanel>();
    ASSERT_TRUE(settings->musicToggle->clickBtn->Click());
    EXPECT_EQ(audio->PlayingClip(*AudioManager::instance->musicAudioSource), "SFX/music_board") << "and on again";
}

}  // namespace
