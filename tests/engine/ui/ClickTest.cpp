/*
 * Sends clicks through UiRaycaster and checks which object is hit and which one receives the
 * click. The fixture builds a canvas with an image button and a text label over it, and counts the
 * button's onClick calls. A click first finds the topmost graphic at a point, then climbs from it
 * through the parents to the first object with an enabled click handler. The result reports both
 * ends of that path, hit and receiver, and either can be empty.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace {

// A game component that takes clicks without being a Button.
class ClickCounter : public Component, public PointerClickHandler {
public:
    int clicks = 0;
    // This one method overrides the hook of both bases; being a PointerClickHandler is what makes
    // the object count as a receiver.
    void OnPointerClick() override { ++clicks; }
};

// A component that overrides the hook but does not declare itself a click handler.
class Bystander : public Component {
public:
    int clicks = 0;
    // The override compiles without the interface because Component has a virtual hook of the same
    // name, so overriding it is not enough to be found by a click.
    void OnPointerClick() override { ++clicks; }
};

class ClickTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &MakeCanvas("Canvas");
        buttonObject_ = &MakeRect("Play", canvas_->gameObject(), Centred({300, 80}));
        buttonObject_->AddComponent<Image>();
        button_ = &buttonObject_->AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicked_; });
        // The label is a child stretched over the whole button, so it lies on top and is what a
        // click on the button really hits.
        label_ = &MakeRect("Label", *buttonObject_, Stretched());
        label_->AddComponent<Text>().SetText("Play");
    }

    UiRaycaster& raycaster() { return engine().GetService<UiRaycaster>(); }

    Canvas* canvas_ = nullptr;
    GameObject* buttonObject_ = nullptr;
    Button* button_ = nullptr;
    GameObject* label_ = nullptr;
    int clicked_ = 0;
};

TEST_F(ClickTest, AClickOnTheLabelReachesTheButtonBehindIt) {
    // ClickObject aims at the place of the object it is given and does not call it directly, which
    // is why the hit is the label.
    const UiClickResult result = raycaster().ClickObject(*buttonObject_);
    EXPECT_EQ(clicked_, 1);
    EXPECT_EQ(result.hit->Name(), "Label");
    EXPECT_EQ(result.receiver.Get(), buttonObject_);
}

TEST_F(ClickTest, AClickOnANonInteractableButtonIsTakenButDoesNothing) {
    button_->interactable = false;
    const UiClickResult result = raycaster().ClickObject(*buttonObject_);
    EXPECT_EQ(clicked_, 0);
    // A locked button still ends the search, so the click does not go on to a handler further up.
    // A disabled one behaves differently, as a later test shows.
    EXPECT_EQ(result.receiver.Get(), buttonObject_);
}

TEST_F(ClickTest, ACanvasGroupThatIsNotInteractableLocksTheButtonsBelowIt) {
    canvas_->gameObject().AddComponent<CanvasGroup>().interactable = false;
    raycaster().ClickObject(*buttonObject_);
    EXPECT_EQ(clicked_, 0);
    EXPECT_FALSE(button_->IsInteractable());
    EXPECT_EQ(button_->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(ClickTest, SomethingOnTopTakesTheClickAndTheButtonGetsNothing) {
    // Built after the button under the same parent, the shade is drawn above it and covers it
    // fully.
    GameObject& shade = MakeRect("Shade", canvas_->gameObject(), Stretched());
    shade.AddComponent<Image>();
    const UiClickResult result = raycaster().ClickObject(*buttonObject_);
    EXPECT_EQ(clicked_, 0);
    EXPECT_EQ(result.hit->Name(), "Shade");
    EXPECT_FALSE(result.receiver); // the shade handles no clicks, and neither does the canvas
}

TEST_F(ClickTest, AClickOnNothingReportsNoHit) {
    const UiClickResult result = raycaster().Click({5, 5});
    EXPECT_FALSE(result.hit);
    EXPECT_FALSE(result.receiver);
    EXPECT_EQ(clicked_, 0);
}

TEST_F(ClickTest, AClickGoesToTheNearestObjectWithAHandlerAndOnlyToItsHandlers) {
    Bystander& bystander = label_->AddComponent<Bystander>();
    ClickCounter& onButton = buttonObject_->AddComponent<ClickCounter>();
    // The climb starts at the label, passes the bystander and stops at the button, where both
    // Button and ClickCounter are called. The canvas is one step too far.
    ClickCounter& onCanvas = canvas_->gameObject().AddComponent<ClickCounter>();
    raycaster().ClickObject(*label_);
    EXPECT_EQ(bystander.clicks, 0);
    EXPECT_EQ(clicked_, 1);
    EXPECT_EQ(onButton.clicks, 1);
    EXPECT_EQ(onCanvas.clicks, 0);
}

TEST_F(ClickTest, ADisabledButtonIsNoHandlerSoTheClickBubblesPastIt) {
    ClickCounter& onCanvas = canvas_->gameObject().AddComponent<ClickCounter>();
    button_->SetEnabled(false);
    const UiClickResult result = raycaster().ClickObject(*buttonObject_);
    EXPECT_EQ(clicked_, 0);
    EXPECT_EQ(onCanvas.clicks, 1);
    EXPECT_EQ(result.receiver.Get(), &canvas_->gameObject());
}

TEST_F(ClickTest, ClickMovesThePointerSoHandlersReadWhereTheClickWas) {
    // The point is off the exact centre, so a pointer that was merely put in the middle of the
    // screen would fail the check.
    raycaster().Click({961, 541});
    EXPECT_EQ(raycaster().pointerPosition, glm::vec2(961, 541));
}

TEST_F(ClickTest, ClickingAnObjectWithoutARectTransformWarnsAndHitsNothing) {
    GameObject& plain = GameObject::Create("Plain");
    const UiClickResult result = raycaster().ClickObject(plain);
    EXPECT_FALSE(result.hit);
    EXPECT_TRUE(Logged("cannot click /Plain"));
}

} // namespace
