/*
 * Checks that ads and the consent form really appear in a screenshot and that their text can be
 * read. Each case boots a game on a one-object scene, lets a script call an AdShowcase operation,
 * waits and saves a PNG, which Shot loads back. The boxes to look at come from AdOverlayLayout for
 * the same screen size, so picture and expectation share one geometry. One pixel gives the card
 * colour, and the best contrast within a box stands for its text. The code is built only when
 * SANDLINE_HAS_FRONTEND is defined.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "app/runner/ScreenshotCommand.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/ui/AdOverlayLayout.h"
#include "game/GameTypes.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/AppOpenAd.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/adnet/TestAdUnits.h"
#include "sdk/consent/ConsentService.h"
#include "tests/support/ScenarioHarness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Unit(AdFormat format) {
    return std::string(TestAdUnits::Id(format, AdPlatform::Android));
}

// Puts one of the network's pictures on screen, as the game's ad code would.
class AdShowcase : public Component {
public:
    void Banner() { Place(AdSize::Banner(), AdPosition::Top); }
    void BigBanner() { Place(AdSize::MediumRectangle(), AdPosition::BottomLeft); }
    void HiddenBanner() {
        auto view = BannerView::Create(Unit(AdFormat::Banner), AdSize::Banner(), AdPosition::Top);
        view->LoadAd(AdRequest());
        view->Hide();
    }
    void Interstitial() {
        InterstitialAd::Load(Unit(AdFormat::Interstitial), AdRequest(),
                             [](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { ad->Show(); });
    }
    void Rewarded() {
        RewardedAd::Load(Unit(AdFormat::Rewarded), AdRequest(),
                         [](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) { ad->Show(nullptr); });
    }
    void AppOpen() {
        AppOpenAd::Load(Unit(AdFormat::AppOpen), AdRequest(),
                        [](std::shared_ptr<AppOpenAd> ad, std::optional<AdError>) { ad->Show(); });
    }
    void Consent() {
        ConsentService::Get().Update(ConsentRequestParameters{}, [](std::optional<FormError>) {
            ConsentService::Get().LoadAndShowConsentFormIfRequired(nullptr);
        });
    }

private:
    static void Place(AdSize size, AdPosition position) {
        // The returned view is not kept, so the picture has to stay up without this component
        // holding on to it.
        BannerView::Create(Unit(AdFormat::Banner), size, position)->LoadAd(AdRequest());
    }
};

void RegisterShowcase() {
    // The initialiser of a function-local static runs once per process, so AdShowcase enters the
    // global registry once although SetUp() calls this for each test.
    static const bool done = [] {
        RegisterGameTypes();
        TypeRegistry::Global()
            .Add<AdShowcase>("AdShowcase")
            .Operation("Banner", &AdShowcase::Banner)
            .Operation("BigBanner", &AdShowcase::BigBanner)
            .Operation("HiddenBanner", &AdShowcase::HiddenBanner)
            .Operation("Interstitial", &AdShowcase::Interstitial)
            .Operation("Rewarded", &AdShowcase::Rewarded)
            .Operation("AppOpen", &AdShowcase::AppOpen)
            .Operation("Consent", &AdShowcase::Consent);
        return true;
    }();
    (void)done;
}

float Linear(float channel) {
    // Undoes the sRGB curve, which is linear near black and a power above; the luminance weights
    // only hold for linear light.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance from 0 for black to 1 for white, as the three weights add up to 1. The top
// byte is not read, so 0xRRGGBB constants work as they are.
float Luminance(std::uint32_t argb) {
    const float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(argb & 0xFF) / 255.0f;
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

// The WCAG contrast ratio, the same whichever colour comes first: equal colours give 1, and black
// on white gives 1.05 / 0.05 = 21.
float Contrast(std::uint32_t a, std::uint32_t b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A screenshot read back as 0xAARRGGBB pixels.
class Shot {
public:
    // A file that cannot be loaded leaves surface_ null, so ok() must be checked before At() or
    // TextContrast(). Conversion makes a new surface, which is why the loaded one is freed here.
    explicit Shot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return surface_ != nullptr; }
    std::uint32_t At(glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, surface_->w - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, surface_->h - 1);
        // pitch is in bytes and may include row padding, so it is divided by the 4 bytes of a
        // pixel rather than replaced by the width. The mask drops alpha to match the colour
        // constants.
        return static_cast<const std::uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x] & 0xFFFFFFu;
    }
    /// The strongest contrast between `background` and any pixel of the box: its text's.
    float TextContrast(const AdOverlayLayout::Box& box, std::uint32_t background) const {
        // Smoothed glyph edges mix text and card colour, so the strongest pixel is taken, not an
        // average. An empty box gives 1, the lowest ratio there is.
        float best = 1.0f;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
                best =
                    std::max(best, Contrast(At({static_cast<float>(x), static_cast<float>(y)}), background));
            }
        }
        return best;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

constexpr std::uint32_t kCream = 0xFFF8E7;
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// One picture: what the script shows, the box whose inside corner must show the card colour, and
// the box whose text must stand out from that colour.
struct ShotCase {
    const char* name;
    const char* script;
    AdOverlayLayout::Box (*card)(const AdOverlayLayout&);
    std::uint32_t cardColour;
    AdOverlayLayout::Box (*text)(const AdOverlayLayout&);
};

void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class AdOverlayScreenshotTest : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        RegisterShowcase();
        harness_.Scenes({{"Start", kSquareScene}});
        harness_.Write(
            "assets/scenes/Start.json",
            R"({"scene": "Start", "objects": [{"name": "Ads", "components": [{"type": "AdShowcase"}]}]})");
    }
    // Boots its own app and runner, because the screenshot command has to be added to the runner
    // before the script starts.
    int Run(const std::string& script) {
        GameAppSettings settings;
        settings.assetsDirectory = harness_.root() / "assets";
        settings.dataDirectory = harness_.root() / "data";
        GameApp app(settings);
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        ScenarioRunner runner(app, out_, err_);
        AddScreenshotCommand(runner, static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        std::vector<std::string> lines;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return runner.Run(lines, "test.scn");
    }
    ScenarioHarness harness_{"sandline-ad-shots"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_P(AdOverlayScreenshotTest, TheScreenshotShowsTheAdWithReadableText) {
    const auto file = harness_.root() / "shot.png";
    ASSERT_EQ(Run(std::string(GetParam().script) + "\nscreenshot " + file.string()), 0) << err_.str();
    Shot shot(file);
    ASSERT_TRUE(shot.ok()) << IMG_GetError();
    const AdOverlayLayout layout(kScreen);
    const AdOverlayLayout::Box card = GetParam().card(layout);
    // Six pixels in from the bottom-right corner keeps clear of the edge: a box ending at (100,
    // 50) is sampled at (94, 44).
    const glm::vec2 inside = card.max - glm::vec2(6.0f);
    EXPECT_EQ(shot.At(inside), GetParam().cardColour) << std::hex << shot.At(inside);
    // 4.5 is the WCAG minimum for text of normal size at level AA.
    EXPECT_GE(shot.TextContrast(GetParam().text(layout), GetParam().cardColour), 4.5f);
    // The EXPECT checks above do not end the test, so a picture that failed on colour or contrast
    // is copied out as well.
    if (const char* keep = std::getenv("SANDLINE_AD_SHOTS")) {
        std::filesystem::copy_file(file,
                                   std::filesystem::path(keep) / (std::string(GetParam().name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(AdOverlayScreenshotTest, AHiddenBannerLeavesTheGameShowing) {
    const auto file = harness_.root() / "hidden.png";
    ASSERT_EQ(Run("call AdShowcase.HiddenBanner\nwait 0.6\nscreenshot " + file.string()), 0) << err_.str();
    Shot shot(file);
    ASSERT_TRUE(shot.ok()) << IMG_GetError();
    const AdOverlayLayout::Box box = AdOverlayLayout(kScreen).Banner(AdSize::Banner(), AdPosition::Top);
    // Uses the wait and the box of the TopBanner case, where this corner does turn cream, so its
    // absence here comes from hiding.
    EXPECT_NE(shot.At(box.center()), kCream);
    EXPECT_NE(shot.At(box.max - glm::vec2(6.0f)), kCream);
}

AdOverlayLayout::Box TopBanner(const AdOverlayLayout& l) {
    return l.Banner(AdSize::Banner(), AdPosition::Top);
}
AdOverlayLayout::Box BigBanner(const AdOverlayLayout& l) {
    return l.Banner(AdSize::MediumRectangle(), AdPosition::BottomLeft);
}
AdOverlayLayout::Box Card(const AdOverlayLayout& l) {
    return l.FullScreenCard();
}
AdOverlayLayout::Box Close(const AdOverlayLayout& l) {
    return l.CloseButton();
}
AdOverlayLayout::Box Dialog(const AdOverlayLayout& l) {
    return l.ConsentDialog();
}
AdOverlayLayout::Box Accept(const AdOverlayLayout& l) {
    return l.AcceptButton();
}

// The close and accept buttons reuse the scripts of the pictures they sit in and look at another
// box with its own colour. The case name becomes the end of the test name and the PNG's file name,
// so it must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Pictures, AdOverlayScreenshotTest,
    ::testing::Values(
        ShotCase{"TopBanner", "call AdShowcase.Banner\nwait 0.6", TopBanner, kCream, TopBanner},
        ShotCase{"BigBanner", "call AdShowcase.BigBanner\nwait 0.6", BigBanner, kCream, BigBanner},
        ShotCase{"Interstitial", "call AdShowcase.Interstitial\nwait 1", Card, kCream, Card},
        ShotCase{"InterstitialCloseButton", "call AdShowcase.Interstitial\nwait 1", Close, 0x2B1D0E, Close},
        ShotCase{"RewardedCountdown", "call AdShowcase.Rewarded\nwait 2", Card, kCream, Card},
        ShotCase{"AppOpen", "call AdShowcase.AppOpen\nwait 1", Card, kCream, Card},
        ShotCase{"ConsentForm", "ads consent=required\ncall AdShowcase.Consent\nwait 0.5", Dialog, 0xFFFFFF,
                 Dialog},
        ShotCase{"ConsentAccept", "ads consent=required\ncall AdShowcase.Consent\nwait 0.5", Accept, 0x1F5F8B,
                 Accept}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#endif
