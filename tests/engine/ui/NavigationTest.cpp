// Keyboard and controller navigation: the frame's keys (as the window and a scenario's `key` line
// set them) move the focus, press the focused button and go back through the top panel; a click
// on a control moves the focus to it.

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A menu of two rows (y up, canvas units):
//   A(-300,200)  B(0,200)   C(300,200)
//   D(-300,-100) E(0,-100)  Volume slider (300,-100)
// with a back button in the top-left corner.
class NavigationTest : public EngineTest {
protected:
    // The panel's two button pointers are set after the loop because they are looked up in
    // buttons_, which AddButton fills. Looking up a name that is not there yet would quietly store
    // a null pointer.
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &MakeCanvas("Canvas");
        panel_ = &canvas_->gameObject().AddComponent<NavigationPanel>();
        for (const auto& [name, position] :
             std::vector<std::pair<std::string, glm::vec2>>{{"A", {-300, 200}},
                                                            {"B", {0, 200}},
                                                            {"C", {300, 200}},
                                                            {"D", {-300, -100}},
                                                            {"E", {0, -100}},
                                                            {"Back", {-850, 450}}}) {
            AddButton(canvas_->gameObject(), name, position);
        }
        // The slider is not in buttons_, so tests reach it through slider_ and treat the name
        // Volume as a special case.
        GameObject& volume =
            MakeRect("Volume", canvas_->gameObject(),
                     RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -100}, {200, 40}});
        volume.AddComponent<Image>();
        slider_ = &volume.AddComponent<Slider>();
        slider_->SetValue(0.5f);
        panel_->firstSelected = buttons_["A"];
        panel_->backButton = buttons_["Back"];
    }

    // Makes a 200x100 button around the given centre position and enters it in buttons_ under its
    // name. The name is also what the button adds to pressed_, so the tests can check both which
    // buttons were pressed and in what order. A second button of the same name would replace the
    // first one in the map.
    Button* AddButton(GameObject& parent, const std::string& name, glm::vec2 position) {
        GameObject& object = MakeRect(
            name, parent, RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100}});
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by value because the listener runs long after the caller's string
        // has gone.
        button.onClick.AddListener([this, name] { pressed_.push_back(name); });
        buttons_[name] = &button;
        return &button;
    }

    // Marks the key as down and runs one frame, in which the navigator handles it. No release is
    // needed between calls: two calls with the same key count as two presses, as the slider test
    // shows with left.
    void Key(const std::string& name) {
        engine().GetService<PlatformService>().device().SetKeyDown(name);
        Frames(1);
    }
    UiNavigator& navigator() { return engine().GetService<UiNavigator>(); }
    // Gives "none" when nothing has the focus, so a test can compare names without checking for
    // null first.
    std::string FocusedName() {
        Selectable* focused = navigator().focused();
        return focused ? focused->gameObject().Name() : "none";
    }

    Canvas* canvas_ = nullptr;
    NavigationPanel* panel_ = nullptr;
    Slider* slider_ = nullptr;
    std::map<std::string, Button*> buttons_;
    std::vector<std::string> pressed_;
};

// One key press and the control that should have the focus after it. The last two fields default
// to empty, so a case names a locked or hidden button only when it needs one.
struct MoveCase {
    const char* name;
    const char* start;
    const char* key;
    const char* expected;
    const char* locked = ""; // a button made non-interactable first
    const char* hidden = ""; // a button deactivated first
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter in a subclass, so the plain tests can use the same menu without one.
class NavigationMoveTest : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NavigationMoveTest, AnArrowMovesTheFocusToTheNearestReachableControlThatWay) {
    const MoveCase& c = GetParam();
    // The test for an empty name must come before the lookup: buttons_[""] would insert a null
    // pointer, and the next step would follow it.
    if (*c.locked != '\0') {
        buttons_[c.locked]->interactable = false;
    }
    if (*c.hidden != '\0') {
        buttons_[c.hidden]->gameObject().SetActive(false);
    }
    // Wrapping the literal in std::string compares the text and not two pointers. The cast gives
    // both branches the common type Selectable*, since Slider* and Button* do not convert to each
    // other.
    navigator().Select(c.start == std::string("Volume") ? static_cast<Selectable*>(slider_)
                                                        : buttons_[c.start]);
    Key(c.key);
    EXPECT_EQ(FocusedName(), c.expected);
    EXPECT_TRUE(pressed_.empty());
}

// The expected names follow from the positions in the menu. With B locked, right from A at x -300
// passes x 0 and ends on C at 300. Up from A finds B and C at its own height, so the one control
// higher up is Back, although it lies 550 units to the side and just 250 up.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationMoveTest,
    ::testing::Values(MoveCase{"RightToTheNeighbour", "A", "right", "B"},
                      MoveCase{"LeftToTheNeighbour", "C", "left", "B"},
                      MoveCase{"DownStaysInTheColumn", "B", "down", "E"},
                      MoveCase{"UpStaysInTheColumn", "D", "up", "A"},
                      MoveCase{"NothingFurtherKeepsTheFocus", "C", "right", "C"},
                      MoveCase{"DownFromTheLastRowKeepsTheFocus", "E", "down", "E"},
                      MoveCase{"UpFromTheSliderToItsColumn", "Volume", "up", "C"},
                      MoveCase{"KeyNamesIgnoreCase", "A", "Right", "B"},
                      MoveCase{"TheControllerPadMovesToo", "A", "pad down", "D"},
                      MoveCase{"ALockedButtonIsSkipped", "A", "right", "C", "B"},
                      MoveCase{"AHiddenButtonIsSkipped", "D", "right", "Volume", "", "E"},
                      MoveCase{"TheBackButtonIsReachedToo", "A", "up", "Back"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheFirstKeyOnlyShowsTheFocusOnThePanelsFirstControl) {
    // Nothing has the focus yet, so this key is used up by giving it to firstSelected. Enter
    // therefore does not press A; the next key is the first one that acts.
    Key("enter");
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_TRUE(pressed_.empty());
    EXPECT_TRUE(buttons_["A"]->isFocused());
    Key("down");
    EXPECT_EQ(FocusedName(), "D");
}

TEST_F(NavigationTest, EnterAndTheControllersAPressTheFocusedButtonAsAClickWould) {
    navigator().Select(buttons_["B"]);
    Key("enter");
    Key("pad a");
    EXPECT_EQ(pressed_, (std::vector<std::string>{"B", "B"}));
    buttons_["B"]->interactable = false; // no longer reachable: the focus goes back to the first
    // Enter finds its button locked and is spent on moving the focus to A. It does not press A as
    // well, so the count stays at two.
    Key("enter");
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_EQ(pressed_.size(), 2u);
}

TEST_F(NavigationTest, EscapeAndTheControllersBackKeysPressThePanelsBackButtonWhereverTheFocusIs) {
    navigator().Select(buttons_["E"]);
    // Each of the four keys should press Back once, and none of them should press E, which has the
    // focus.
    for (const char* key : {"escape", "pad b", "pad back", "pad start"}) {
        Key(key);
    }
    EXPECT_EQ(pressed_, (std::vector<std::string>(4, "Back")));
}

TEST_F(NavigationTest, APopupOnTopKeepsTheFocusAndTheBackKeyToItself) {
    // Sorting order 1 puts this canvas over the menu, whose canvas is made without an order of its
    // own. The shade covers the screen, and Close is its child and so lies above it.
    Canvas& popupCanvas = MakeCanvas("Popup", 1);
    GameObject& shade = MakeRect("Shade", popupCanvas.gameObject(), Stretched());
    shade.AddComponent<Image>(); // blocks what lies under it
    NavigationPanel& popup = shade.AddComponent<NavigationPanel>();
    popup.backButton = AddButton(shade, "Close", {0, -300});
    navigator().Select(buttons_["A"]);

    // The focus was on A, which is now covered, so the key brings it to the popup. The popup sets
    // no firstSelected, and Close is still found.
    Key("right");
    EXPECT_EQ(FocusedName(), "Close"); // the menu below cannot be reached
    Key("up");
    EXPECT_EQ(FocusedName(), "Close");
    Key("escape");
    EXPECT_EQ(pressed_, std::vector<std::string>{"Close"});

    popupCanvas.gameObject().SetActive(false);
    // Close went away with its canvas, so this key restores the focus to firstSelected and moves
    // no further. A step to the right from A would have ended on B.
    Key("right");
    EXPECT_EQ(FocusedName(), "A"); // back on the menu: its first control
}

TEST_F(NavigationTest, AnOverlayWithoutAPanelLeavesTheCoveredBackButtonAlone) {
    Canvas& overlay = MakeCanvas("Notice", 1);
    // The notice has no NavigationPanel of its own, but its image covers the menu's controls.
    // Being covered is enough to keep both keys from pressing anything below.
    MakeRect("Shade", overlay.gameObject(), Stretched()).AddComponent<Image>();
    Key("escape");
    Key("enter");
    EXPECT_TRUE(pressed_.empty());
    overlay.gameObject().SetActive(false);
    Key("escape");
    EXPECT_EQ(pressed_, std::vector<std::string>{"Back"});
}

TEST_F(NavigationTest, ALockedCanvasGroupLeavesNothingToFocusAndEnterDoesNothing) {
    // The lock on the canvas reaches the slider and the buttons alike, firstSelected included, so
    // there is no control left to fall back on.
    canvas_->gameObject().AddComponent<CanvasGroup>().interactable = false;
    Key("down");
    Key("enter");
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(NavigationTest, LeftAndRightStepAFocusedSliderAndUpDownLeaveIt) {
    std::vector<float> changes;
    slider_->onValueChanged.Add([&](float value) { changes.push_back(value); });
    navigator().Select(slider_);
    // The slider starts at 0.5 and moves by 0.1 a key: 0.6, 0.5, 0.4. Had the keys moved the focus
    // as well, the name check below would fail.
    Key("right");
    Key("left");
    Key("left");
    // An ASSERT, because the lines after it index into the vector and must not run when entries
    // are missing.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[0], 0.6f);
    EXPECT_FLOAT_EQ(changes[2], 0.4f);
    EXPECT_EQ(FocusedName(), "Volume");
    // With whole numbers the same key has to move by a full unit, here from 5 to 6.
    slider_->wholeNumbers = true;
    slider_->maxValue = 10.0f;
    slider_->SetValue(5.0f);
    Key("right");
    EXPECT_FLOAT_EQ(slider_->value(), 6.0f);
}

TEST_F(NavigationTest, APanelWithBrowseButtonsPressesThemForLeftAndRight) {
    // D and E serve as the browse buttons here. Left and right press them while the focus stays on
    // A, and the usual step from A to B does not happen.
    panel_->leftButton = buttons_["D"];
    panel_->rightButton = buttons_["E"];
    navigator().Select(buttons_["A"]);
    Key("left");
    Key("right");
    Key("pad right");
    EXPECT_EQ(pressed_, (std::vector<std::string>{"D", "E", "E"}));
    EXPECT_EQ(FocusedName(), "A");
    Key("down"); // up and down still move the focus
    EXPECT_EQ(FocusedName(), "D");
}

TEST_F(NavigationTest, APanelThatKeepsTheFocusStillSendsEscapeToItsBackButton) {
    // With this off the panel ignores both the arrows and enter, even though A has the focus and
    // could be pressed. The back key is handled apart from that switch.
    panel_->moveFocus = false; // a race: the arrows drive the car
    navigator().Select(buttons_["A"]);
    Key("right");
    Key("enter");
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_TRUE(pressed_.empty());
    Key("escape");
    EXPECT_EQ(pressed_, std::vector<std::string>{"Back"});
}

TEST_F(NavigationTest, WithoutAPanelTheKeysDoNothing) {
    // Removes just the panel component. The buttons and the slider remain on the canvas, but the
    // keys act through a panel, so none of them is focused or pressed.
    engine().Destroy(*panel_);
    Key("escape");
    Key("enter");
    EXPECT_TRUE(pressed_.empty());
    EXPECT_EQ(FocusedName(), "none");
}

// A click, the focus it should leave, then a key that shows where the arrows go on from. The focus
// starts on C in each case, so a click that should not move it must still read C.
struct ClickCase {
    const char* name;
    const char* clicked;    // a control, or "" for a click on an empty part of the canvas
    const char* afterClick; // the focus then (it was on C)
    const char* key;        // pressed next
    const char* afterKey;
    const char* locked = ""; // a button made non-interactable first
    bool moveFocus = true;   // the panel's
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class NavigationClickTest : public NavigationTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(NavigationClickTest, AClickMovesTheFocusToTheControlSoTheArrowsGoOnFromIt) {
    const ClickCase& c = GetParam();
    panel_->moveFocus = c.moveFocus;
    if (*c.locked != '\0') {
        buttons_[c.locked]->interactable = false;
    }
    // Selecting by code shows the focus ring, which is why a click that leaves the focus on C is
    // expected to leave the ring on too.
    navigator().Select(buttons_["C"]);
    const std::string clicked = c.clicked;
    UiRaycaster& raycaster = engine().GetService<UiRaycaster>();
    if (clicked.empty()) {
        // Screen points count y downwards while the layout counts it upwards. A y of 1040 is thus
        // near the bottom, away from the back button at the top left.
        raycaster.Click(glm::vec2(40, 1040)); // the bottom-left corner: nothing there
    } else {
        raycaster.ClickObject(clicked == "Volume" ? slider_->gameObject() : buttons_[clicked]->gameObject());
    }
    EXPECT_EQ(FocusedName(), c.afterClick);
    // A focus that a click moved shows no ring until the next key; one it left stays on show.
    EXPECT_EQ(navigator().focused()->showsFocus(), clicked != c.afterClick);
    // A key brings the ring back even when the focus stays where it was, as with the slider.
    Key(c.key);
    EXPECT_EQ(FocusedName(), c.afterKey);
    EXPECT_TRUE(navigator().focused()->showsFocus());
}

// Two cases press left from C and differ in the lock: with B locked the key passes it and reaches
// A, otherwise it stops at B.
INSTANTIATE_TEST_SUITE_P(
    Clicks, NavigationClickTest,
    ::testing::Values(ClickCase{"RightFromTheClickedButton", "D", "D", "right", "E"},
                      ClickCase{"UpFromTheClickedButton", "E", "E", "up", "B"},
                      // Left and Right step a clicked slider, which keeps the focus.
                      ClickCase{"TheClickedSliderTakesTheArrows", "Volume", "Volume", "right", "Volume"},
                      // A locked button takes the click but not the focus.
                      ClickCase{"ALockedButtonLeavesTheFocusWhereItWas", "B", "C", "left", "A", "B"},
                      ClickCase{"AClickOnNothingLeavesTheFocusWhereItWas", "", "C", "left", "B"},
                      // A race's panel keeps the arrows for the car: a click there moves no focus.
                      ClickCase{"APanelThatKeepsItsFocusKeepsIt", "D", "C", "right", "C", "", false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheFocusReadsAsNoneOnceItsButtonIsDestroyed) {
    navigator().Select(buttons_["B"]);
    // The map still holds the old pointer after this, so B must not be used through it again. The
    // navigator has to notice by itself that its focused control is gone.
    engine().Destroy(buttons_["B"]->gameObject());
    Frames(1);
    EXPECT_EQ(navigator().focused(), nullptr);
}

} // namespace
