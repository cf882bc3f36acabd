/*
 * Drives a slider by code and by clicks, and checks its value, its change notifications and the
 * width of its fill. The fixture builds one slider on a canvas and records each notified value in
 * a list, which the tests compare with what they set. Screen positions assume one pixel per canvas
 * unit, so the slider's left edge is at (1920 - 1000) / 2 = 460.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <vector>

namespace {

// A 1000 x 40 slider centred on the screen (x 460..1460), its fill stretched inside it.
class SliderTest : public EngineTest {
protected:
    // The base SetUp runs before any object is created. The fill is a child of the slider's object
    // and has to exist before it can be assigned as fillRect.
    void SetUp() override {
        EngineTest::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        GameObject& object = MakeRect("Volume", canvas.gameObject(), Centred({1000, 40}));
        object.AddComponent<Image>();
        fill_ = &MakeRect("Fill", object, Stretched());
        fill_->AddComponent<Image>();
        slider_ = &object.AddComponent<Slider>();
        slider_->fillRect = *fill_->GetComponent<RectTransform>();
        slider_->onValueChanged.Add([this](float value) { changes_.push_back(value); });
    }

    Slider* slider_ = nullptr;
    GameObject* fill_ = nullptr;
    // Notified values in order; a call that leaves the value unchanged must add nothing.
    std::vector<float> changes_;
};

// The list is compared before wholeNumbers is switched on, so it covers only the first three
// calls: 25 is clamped to 10, 12 gives 10 again, and -3 is clamped to 0.
TEST_F(SliderTest, TheValueStaysWithinItsBoundsAndNotifiesOnlyRealChanges) {
    slider_->maxValue = 10;
    slider_->SetValue(25);
    slider_->SetValue(12); // still clamped to 10: no change
    slider_->SetValue(-3);
    EXPECT_EQ(changes_, (std::vector<float>{10, 0}));
    slider_->wholeNumbers = true;
    slider_->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider_->value(), 7);
    slider_->maxValue = 5; // narrowing the bounds narrows the value read back
    EXPECT_FLOAT_EQ(slider_->value(), 5);
}

TEST_F(SliderTest, TheFillFollowsTheValue) {
    // Setting the value silently must still move the fill: a quarter of 1000 is 250 wide, with the
    // left edge staying at 460.
    slider_->SetValueWithoutNotify(0.25f);
    EXPECT_TRUE(changes_.empty());
    const UiRect fill = fill_->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(fill.x, 460);
    EXPECT_FLOAT_EQ(fill.width, 250);
}

TEST_F(SliderTest, ClickingAlongTheSliderSetsTheValueAtThatPoint) {
    slider_->minValue = 0;
    slider_->maxValue = 100;
    // 750 of the slider's 1000 pixels is 75 percent of the range 0..100.
    engine().GetService<UiRaycaster>().Click({460 + 750, 540});
    EXPECT_FLOAT_EQ(slider_->value(), 75);
    slider_->interactable = false;
    // This click would give 10 if the slider still reacted, so reading 75 shows that it was
    // ignored.
    engine().GetService<UiRaycaster>().Click({460 + 100, 540});
    EXPECT_FLOAT_EQ(slider_->value(), 75);
}

} // namespace
