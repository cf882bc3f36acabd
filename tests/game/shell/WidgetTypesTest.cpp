/*
 * Loads menu widgets from JSON scene text and checks that their fields, references and click
 * bindings work. Validate() puts a link type into the text, writes it to a scratch file and has
 * the scene source check it. The load test then registers that file as a scene, launches and
 * clicks on widgets, reading the outcome from the device's opened addresses and from object
 * states. Game types are registered before anything is parsed, and the static rating link is
 * restored after each test.
 */
#include "game/shell/WidgetTypes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformService.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "engine/ui/UiRaycaster.h"
#include "game/GameTypes.h"
#include "game/shell/BgImageManager.h"
#include "game/shell/CashBar.h"
#include "game/shell/OpenHyperLink.h"
#include "game/shell/SharedPref.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <fstream>

using namespace Varek;

namespace {

// Every widget as a designer writes it in a scene file; LINK_TYPE is replaced per test.
const std::string kScene = R"({ "scene": "Menu", "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "id": "bg", "name": "Background",
        "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
          { "type": "BgImageManager", "fields": { "iphoneBg": { "ref": "phone" }, "iPadBg": { "ref": "tablet" } } } ],
        "children": [ { "id": "phone", "name": "PhoneBg" }, { "id": "tablet", "name": "TabletBg" } ] },
      { "id": "bar", "name": "CashBar",
        "components": [ { "type": "RectTransform" }, { "type": "CashBar", "fields": { "amountTxt": { "ref": "amount" } } } ],
        "children": [ { "id": "amount", "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
      { "id": "label", "name": "RateText",
        "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [800, 60] } },
          { "type": "Text", "fields": { "text": "<link=\"r\">Rate us</link>", "fontSize": 40, "alignment": "MiddleCenter" } },
          { "type": "OpenHyperLink", "fields": { "textComponent": { "ref": "label" }, "link_Type": LINK_TYPE,
              "onClick": [ { "target": { "ref": "thanks" }, "operation": "SetActive", "argument": true } ] } } ] },
      { "id": "thanks", "name": "Thanks", "active": false },
      { "id": "ad", "name": "HouseAd",
        "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300] } }, { "type": "Image" },
                        { "type": "Button" },
                        { "type": "CustomeAdBtn", "fields": { "adUrlAndroid": "https://store.test/other-game" } } ] }
    ] }
] })";

class WidgetTypesTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        EngineTest::SetUp();
        // The link is static and outlives the engine, so it is saved here and put back in
        // TearDown; otherwise later tests in the same process would see the test address.
        savedRateUs_ = SharedPref::RateUsLink;
        SharedPref::RateUsLink = "https://store.test/sandline";
    }
    void TearDown() override {
        SharedPref::RateUsLink = savedRateUs_;
        EngineTest::TearDown();
        // Removing a file that does not exist is no error for this call, so a test that wrote
        // nothing also ends cleanly.
        std::filesystem::remove(file_);
    }
    // The link type goes in as raw JSON, so the caller supplies the quotes, as in "\"RateUs\"". On
    // a false result, `error` carries the reason.
    bool Validate(const std::string& linkType, std::string& error) {
        std::string text = kScene;
        // Nine is the length of LINK_TYPE, which occurs once in the scene text. Renaming the
        // placeholder means changing this number too.
        text.replace(text.find("LINK_TYPE"), 9, linkType);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(file_) << text;
        return JsonSceneSource("Menu", file_).Validate(error);
    }
    // The path starts below the Canvas root and has to exist, because the result of each step is
    // dereferenced directly.
    GameObject& Find(const char* path) const {
        return SceneManager::GetActiveScene().FindRoot("Canvas")->transform().Find(path)->gameObject();
    }
    void ClickCentreOf(const char* path) {
        const glm::vec2 centre = *UiRaycaster::ScreenCenterOf(Find(path));
        // The device pointer is moved to the same point first, so code that asks the device where
        // the pointer is agrees with the click.
        PlatformService::Get().device().SetPointerPosition(centre);
        engine().GetService<UiRaycaster>().Click(centre);
    }

    std::filesystem::path file_ = ScratchPath("sandline-widgets", ".json");
    std::string savedRateUs_;
};

TEST_F(WidgetTypesTest, EveryWidgetLoadsFromASceneFileAndWorksAsLaidOut) {
    std::string error;
    // This has to come before AddScene, because it also writes the file the scene is loaded from.
    ASSERT_TRUE(Validate("\"RateUs\"", error)) << error;
    engine().scenes().AddScene("Menu", std::make_unique<JsonSceneSource>("Menu", file_));
    ASSERT_TRUE(engine().Launch());
    Frames(1);

    EXPECT_EQ(Find("CashBar/Amount").GetComponent<Text>()->text(), "1000");
    EXPECT_FALSE(BgImageManager::isTabletOrIpad);
    EXPECT_TRUE(Find("Background/PhoneBg").activeSelf());
    EXPECT_FALSE(Find("Background/TabletBg").activeSelf());

    // The label is centred in its rectangle, so the rectangle's centre falls on the link text.
    ClickCentreOf("RateText");
    ClickCentreOf("HouseAd");
    // Comparing the whole list checks the order of the clicks and also that no further address was
    // opened.
    EXPECT_EQ(PlatformService::Get().device().OpenedUrls(),
              (std::vector<std::string>{"https://store.test/sandline", "https://store.test/other-game"}));
    EXPECT_TRUE(Find("Thanks").activeSelf()) << "the designer's onClick binding ran";
}

TEST_F(WidgetTypesTest, ALinkTypeIsWrittenByItsExactName) {
    std::string error;
    EXPECT_TRUE(Validate("\"privacyPolicy\"", error)) << error;
    EXPECT_TRUE(Validate("\"none\"", error)) << error;
    // Differs from the accepted "RateUs" only in the case of its first letter, so names must match
    // by case. The message has to point to the component and field.
    EXPECT_FALSE(Validate("\"rateUs\"", error));
    EXPECT_NE(error.find("OpenHyperLink.link_Type"), std::string::npos) << error;
}

} // namespace
