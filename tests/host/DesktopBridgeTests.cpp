// The simulated ad bridge inside the running game: the banner's delayed squeeze, the full-screen
// ad that takes the input until a tap or a key, what it draws, and the desktop's store link.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include "host/Replay.hpp"
#include "platform/DesktopBridge.hpp"
#include "tests/support/Harness.hpp"

using namespace engine;
using Phase = EventDispatcher::TouchPhase;

namespace {

struct SimulatedAds {
    GameHarness& game;
    DesktopBridge ads;
    std::vector<std::string> opened;
    explicit SimulatedAds(GameHarness& g)
        : game(g),
          ads(
              DesktopBridge::Clock::GameFrames, [](float r) { scaleUpView(nullptr, nullptr, r); },
              [this](const std::string& path) {
                  opened.push_back(path);
                  return true;
              }) {}
    ~SimulatedAds() { Director::instance().setOverlay(nullptr); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game.frame();
            ads.frameDone();
        }
    }
};

}  // namespace

TEST(DesktopBridge, BannerSqueezesTheSceneAMomentLaterThroughTheMainThreadQueue) {
    GameHarness game;
    game.toMainMenu();
    SimulatedAds sim(game);
    sim.ads.showBanner(0);
    EXPECT_TRUE(sim.ads.bannerShown());
    sim.frames(DesktopBridge::kSqueezeDelayFrames - 1);
    EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 0u);
    EXPECT_FLOAT_EQ(Director::instance().settings().getFloat("adScaleRatio"), 1.0f);
    sim.frames(1);
    // Posted, not called: the game hears it at the next frame start, on its own thread.
    EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 1u);
    sim.frames(40);
    EXPECT_FLOAT_EQ(Director::instance().settings().getFloat("adScaleRatio"), 0.9f);
    EXPECT_NEAR(game.scene()->getScaleY(), 0.9f, 1e-4);

    // Asking again while the banner shows does nothing more.
    game.scene()->setScaleY(1.0f);
    sim.ads.showBanner(0);
    sim.frames(DesktopBridge::kSqueezeDelayFrames + 40);
    EXPECT_EQ(game.logCount("squeezing the picture"), 1);
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 1.0f);
}

TEST(DesktopBridge, RealTimeBannerPostsFromItsOwnThread) {
    GameHarness game;
    game.toMainMenu();
    {
        DesktopBridge ads(
            DesktopBridge::Clock::RealTime, [](float r) { scaleUpView(nullptr, nullptr, r); }, nullptr);
        ads.showBanner(0);
        for (int i = 0; i < 400 && Director::instance().pendingMainThreadCalls() == 0; ++i) SDL_Delay(5);
        EXPECT_EQ(Director::instance().pendingMainThreadCalls(), 1u);
        Director::instance().setOverlay(nullptr);
    }
    game.advance(1.0);
    EXPECT_FLOAT_EQ(Director::instance().settings().getFloat("adScaleRatio"), 0.9f);
}

TEST(DesktopBridge, FullscreenAdTakesTheInputUntilATapOrAKey) {
    GameHarness game;
    game.toMainMenu();
    SimulatedAds sim(game);
    host::HostInput input;
    input.ads = &sim.ads;

    // A finger already on the game before the ad keeps finishing on the game.
    input.touch(Phase::Began, 5, Vec2(10, 10));
    sim.ads.showFullscreenAd();
    EXPECT_FALSE(sim.ads.takeTouch(Phase::Ended, 5));

    // Keys pressed go to the ad; a release closes it, and the game heard nothing.
    EXPECT_TRUE(sim.ads.takeKey(kKeyBack, true));
    EXPECT_TRUE(sim.ads.fullscreenShown());
    input.key(kKeyBack, false);
    EXPECT_FALSE(sim.ads.fullscreenShown());
    sim.frames(5);
    EXPECT_EQ(game.screenName(), "Main_screen");  // the menu's back key would have ended the game
    EXPECT_FALSE(Director::instance().hasEnded());

    // A tap: the whole touch belongs to the ad, and its end closes it.
    sim.ads.showFullscreenAd();
    EXPECT_TRUE(sim.ads.takeTouch(Phase::Began, 1));
    EXPECT_TRUE(sim.ads.takeTouch(Phase::Moved, 1));
    EXPECT_TRUE(sim.ads.fullscreenShown());
    EXPECT_TRUE(sim.ads.takeTouch(Phase::Ended, 1));
    EXPECT_FALSE(sim.ads.fullscreenShown());
    // Closed: touches go to the game again.
    EXPECT_FALSE(sim.ads.takeTouch(Phase::Began, 2));
    EXPECT_FALSE(sim.ads.takeKey(kKeyBack, false));

    // A cancelled finger does not count as a tap.
    sim.ads.showFullscreenAd();
    sim.ads.takeTouch(Phase::Began, 3);
    sim.ads.takeTouch(Phase::Cancelled, 3);
    EXPECT_TRUE(sim.ads.fullscreenShown());
}

TEST(DesktopBridge, DrawsTheBannerStripAndTheAdCard) {
    GameHarness::Options o;
    o.pixels = true;
    o.launch = false;  // a black screen, nothing but the ads
    GameHarness game(o);
    SimulatedAds sim(game);
    auto pixel = [](SDL_Surface* s, int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto shot = [&](const std::string& name) {
        std::string path = game.dataDir() + "/" + name;
        EXPECT_TRUE(Director::instance().getOpenGLView()->saveScreenshot(path));
        SDL_Surface* raw = IMG_Load(path.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return s;
    };
    sim.ads.showBanner(0);
    SDL_Surface* banner = shot("banner.png");
    ASSERT_TRUE(banner);
    int strip = int(1024 * (1 - DesktopBridge::kBannerRatio) + 0.5f);
    // The pale strip fills the bottom; above it the screen stays black.
    EXPECT_EQ(pixel(banner, 720, 1024 - strip / 10), (std::array<int, 3>{255, 250, 225}));
    EXPECT_EQ(pixel(banner, 384, 1024 - strip - 4), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(banner);

    sim.ads.showFullscreenAd();
    SDL_Surface* card = shot("card.png");
    ASSERT_TRUE(card);
    // A white card in the middle, and the dimming veil around it.
    EXPECT_EQ(pixel(card, 160, 290), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(card, 20, 400), (std::array<int, 3>{14, 14, 22}));
    // The banner strip shows under the veil, dimmed too.
    auto under = pixel(card, 720, 1024 - strip / 10);
    EXPECT_LT(under[0], 120);
    SDL_FreeSurface(card);
    sim.ads.releaseTextures();
}

TEST(DesktopBridge, ShareHandsThePictureToTheDesktop) {
    GameHarness game;
    SimulatedAds sim(game);
    sim.ads.shareImage("/home/kid/.local/share/pomelune/ScreenShot.png");
    EXPECT_EQ(sim.opened, (std::vector<std::string>{"/home/kid/.local/share/pomelune/ScreenShot.png"}));
}

TEST(DesktopBridge, StoreLinkBecomesTheWebSearch) {
    std::vector<std::string> launched;
    UrlOpener open = desktopUrlOpener("https://store.example/search?q=pub:", [&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(open("market://search?q=pub:Pomelune%20Studio"));
    EXPECT_TRUE(open("market://search?q=pub:A B&C"));  // not encoded yet: encoded here
    EXPECT_TRUE(open("https://example.org/x"));        // anything else goes as it is
    EXPECT_EQ(launched,
              (std::vector<std::string>{"https://store.example/search?q=pub:Pomelune%20Studio",
                                        "https://store.example/search?q=pub:A%20B%26C", "https://example.org/x"}));
    UrlOpener broken = desktopUrlOpener("https://x/", [](const std::string&) { return false; });
    EXPECT_FALSE(broken("market://search?q=pub:X"));
}
