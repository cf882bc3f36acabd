/*
 * Checks a house-ad button that opens its Android link on a click and switches its own object off
 * when that link is empty. Launch builds the scene with the links given, clicks go through the UI
 * raycaster, and the result is read from the device's list of opened URLs.
 */
#include "game/ads/CustomeAdBtn.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/support/EngineTest.h"

using Varek::Utils::CustomeAdBtn;

namespace {

// A canvas with one house-ad button in the middle of the screen.
class CustomeAdBtnTest : public EngineTest {
protected:
    void Launch(std::string android, std::string ios, bool withButton = true) {
        engine().scenes().AddScene("Menu", [=, this](Scene& scene) {
            GameObject& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>();
            GameObject& object = GameObject::Create("HouseAd", canvas.transform());
            object.AddComponent<RectTransform>().sizeDelta = {200, 200};
            object.AddComponent<Image>();
            if (withButton) {
                // The button goes on before the ad component, so it is already there when that
                // component is added.
                object.AddComponent<Button>();
            }
            CustomeAdBtn& ad = object.AddComponent<CustomeAdBtn>();
            ad.adUrlAndroid = android;
            ad.adUrlIos = ios;
            ad_ = ad;
        });
        ASSERT_TRUE(engine().Launch());
    }
    GameObject& Object() const { return ad_->gameObject(); }
    // Clicking through the raycaster instead of calling the button means that a switched-off
    // object receives nothing.
    void ClickCentre() { engine().GetService<UiRaycaster>().Click(Screen::size() * 0.5f); }
    const std::vector<std::string>& Opened() const { return PlatformService::Get().device().OpenedUrls(); }

    Ref<CustomeAdBtn> ad_;
};

TEST_F(CustomeAdBtnTest, AButtonWithoutALinkHidesItselfOnEveryEnableAndOpensNothing) {
    // The iOS link is filled in, yet the object still hides: only the empty Android link counts.
    Launch("", "https://store.test/ios-only");
    EXPECT_FALSE(Object().activeSelf());
    for (int i = 0; i < 3; ++i) {
        Object().SetActive(true);
        // Checked with no frame in between, so the hiding has to happen within SetActive itself.
        EXPECT_FALSE(Object().activeSelf()) << "enable " << i;
        ClickCentre();
        Frames(1);
    }
    EXPECT_TRUE(Opened().empty());
}

TEST_F(CustomeAdBtnTest, AClickOpensTheAndroidLinkOnEveryPlatform) {
    // Set before the launch, so the component sees an iPhone from its first moment.
    PlatformService::Get().device().SetPlatform(RuntimePlatform::IPhonePlayer);
    Launch("https://store.test/desert-racer", "https://store.test/ios-only");
    ASSERT_TRUE(Object().activeSelf());
    EXPECT_EQ(ad_->clickableBtnComponent.Get(), Object().GetComponent<Button>());
    ClickCentre();
    ClickCentre();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://store.test/desert-racer",
                                                  "https://store.test/desert-racer"}));
}

TEST_F(CustomeAdBtnTest, WithoutAButtonItNeverReactsButStillHidesWithoutALink) {
    Launch("https://store.test/desert-racer", "", false);
    EXPECT_FALSE(ad_->clickableBtnComponent);
    ClickCentre();
    EXPECT_TRUE(Opened().empty());

    ad_->adUrlAndroid.clear();
    // The link is looked at on enabling, so the object is switched off and on to make it notice
    // the emptied link.
    Object().SetActive(false);
    Object().SetActive(true);
    EXPECT_FALSE(Object().activeSelf());
}

} // namespace
