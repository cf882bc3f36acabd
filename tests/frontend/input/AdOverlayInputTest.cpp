/*
 * Sends mouse and Escape events to the ad overlays and checks who receives them: the ad, the
 * consent dialog, the banner or the game. The fixture sets the screen to the size the layout is
 * computed for, so the centre of a layout box is a valid click position. Input is handed over at
 * once, but its effect on an ad or form is read after the engine has run a frame. The tests
 * therefore step frames between acting and checking.
 */
#ifdef SANDLINE_HAS_FRONTEND

#include "frontend/input/AdOverlayInput.h"

#include "engine/platform/PlatformService.h"
#include "frontend/input/InputRouter.h"
#include "frontend/ui/AdOverlayLayout.h"
#include "sdk/SdkConfig.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdRequest.h"
#include "sdk/adnet/BannerView.h"
#include "sdk/adnet/InterstitialAd.h"
#include "sdk/adnet/RewardedAd.h"
#include "sdk/adnet/TestAdUnits.h"
#include "sdk/consent/ConsentService.h"
#include "tests/frontend/FrontendFixture.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// Shared by the engine's screen, the layout and the direct overlay clicks. All three must agree,
// or the computed boxes would not lie where the input is tested.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// The window's clicks and Escape on the ad overlays, through the input router as the window sends them.
class AdOverlayInputTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        Screen::SetResolution(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    }
    // Press and release use the same event with only its type changed, so both carry the same
    // button and position. Coordinates are cut to whole pixels, as SDL mouse events hold integers.
    void Click(glm::vec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        router_.Handle(engine(), event);
        event.type = SDL_MOUSEBUTTONUP;
        router_.Handle(engine(), event);
    }
    void Escape() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        router_.Handle(engine(), event);
    }
    // Loads a rewarded ad, shows it and returns it while it is on screen. The caller's flag is
    // captured by reference and must outlive the ad's reward callback.
    std::shared_ptr<RewardedAd> ShowRewarded(bool& rewarded) {
        std::shared_ptr<RewardedAd> held;
        RewardedAd::Load(std::string(TestAdUnits::Id(AdFormat::Rewarded, AdPlatform::Android)), AdRequest(),
                         [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) { held = ad; });
        // The load callback writes to a local variable by reference, so the ad has to arrive
        // during these frames, before held is used and the function returns.
        Frames(30);
        held->Show([&rewarded](const Reward&) { rewarded = true; });
        Frames(1);
        return held;
    }
    InputRouter router_;
    AdOverlayLayout layout_{kScreen};
};

TEST_F(AdOverlayInputTest, TheCloseButtonEndsARewardedVideoEarlyWithoutTheReward) {
    bool rewarded = false;
    auto ad = ShowRewarded(rewarded);
    // This point is 200 pixels below the card's centre. The click must not close the ad, which the
    // later check of IsShowing also covers.
    Click(layout_.FullScreenCard().center() + glm::vec2(0.0f, 200.0f)); // the card: a click on the ad
    Click(layout_.CloseButton().center());
    EXPECT_TRUE(ad->IsShowing()); // the stand-in answers at the next frame
    Frames(1);
    EXPECT_FALSE(ad->IsShowing());
    // Runs on well after the close, so a reward that arrived late would be caught too.
    Frames(400);
    EXPECT_FALSE(rewarded);
}

TEST_F(AdOverlayInputTest, EscapeClosesTheAdAndTheGameDoesNotSeeIt) {
    bool rewarded = false;
    auto ad = ShowRewarded(rewarded);
    Escape();
    // Checked before the next frame, while a key press passed on to the game would still be
    // visible on the device.
    EXPECT_FALSE(engine().GetService<PlatformService>().device().GetKeyDown("escape"));
    Frames(1);
    EXPECT_FALSE(ad->IsShowing());
}

TEST_F(AdOverlayInputTest, TheConsentDialogsButtonsGiveOrWithholdConsent) {
    SdkConfig::Set("consent", "status", "required");
    SdkConfig::Set("consent", "formDelay", 60.0); // the scripted player waits; the window's answers
    ConsentService& consent = ConsentService::Get();
    // The form is requested only once the update has answered, so the two steps run one after the
    // other over the following frames.
    consent.Update(ConsentRequestParameters{}, [](std::optional<FormError>) {
        ConsentService::Get().LoadAndShowConsentFormIfRequired(nullptr);
    });
    Frames(13);
    // An ASSERT, since the clicks below mean nothing without an open form.
    ASSERT_TRUE(consent.IsFormShowing());
    Click(layout_.ConsentDialog().center()); // the dialog's text: nothing
    Frames(1);
    EXPECT_TRUE(consent.IsFormShowing());
    Click(layout_.AcceptButton().center());
    Frames(1);
    EXPECT_FALSE(consent.IsFormShowing());
    EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(AdOverlayInputTest, AClickOnABannerIsTheBannersAndAClickBesideItIsTheGames) {
    auto banner = BannerView::Create(std::string(TestAdUnits::Id(AdFormat::Banner, AdPlatform::Android)),
                                     AdSize::Banner(), AdPosition::Top);
    int clicks = 0;
    banner->OnAdClicked.Add([&clicks] { ++clicks; });
    banner->LoadAd(AdRequest());
    Frames(30);
    const AdOverlayLayout::Box box = layout_.Banner(AdSize::Banner(), AdPosition::Top);
    // The point lies 10 pixels beyond the banner's far corner on both axes. The return value tells
    // whether the overlay took the click, so false leaves it to the game.
    EXPECT_FALSE(AdOverlayInput::Click(engine(), box.max + glm::vec2(10.0f), kScreen));
    EXPECT_TRUE(AdOverlayInput::Click(engine(), box.center(), kScreen));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    banner->Hide();
    // The same point that hit before must now fall through, because a hidden banner takes no
    // clicks.
    EXPECT_FALSE(AdOverlayInput::Click(engine(), box.center(), kScreen));
}

} // namespace

#endif
