// A RectTransform keeps its resolved rectangle between queries; every change it depends on must
// still show. Each case primes a HUD's layout, changes one thing, and compares the answer with
// the one a HUD built with that change from the start gives, bit for bit.

#include "engine/core/SameBits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Canvas > Panel > Plain (no RectTransform) > Element, and a second panel beside the first.
struct Hud {
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    GameObject* plain = nullptr;
    RectTransform* element = nullptr;
    RectTransform* other = nullptr;
};

// The prefix keeps the names of two HUDs apart, as the tests build a second one in the same scene
// while the first still exists.
Hud BuildHud(const std::string& prefix) {
    Hud hud;
    hud.canvas = &MakeCanvas(prefix + "Canvas");
    // Stretched over the canvas with a size delta of (-200, -100), the panel measures 1720x980 on
    // a 1920x1080 canvas.
    GameObject& panel = MakeRect(prefix + "Panel", hud.canvas->gameObject(),
                                 RectLayout{{0, 0}, {1, 1}, {0, 0}, {30, 20}, {-200, -100}});
    hud.panel = panel.GetComponent<RectTransform>();
    // An ordinary Transform between two rectangles: the element's layout has to look past it to
    // the panel, and a change made to this object must still reach the element.
    hud.plain = &GameObject::Create(prefix + "Plain", panel.transform());
    hud.element =
        MakeRect(prefix + "Element", *hud.plain, RectLayout{{1, 1}, {1, 1}, {1, 1}, {-10, -15}, {80, 40}})
            .GetComponent<RectTransform>();
    hud.other = MakeRect(prefix + "Other", hud.canvas->gameObject(),
                         RectLayout{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {300, 200}, 0.5f})
                    .GetComponent<RectTransform>();
    return hud;
}

// Each change is applied to two HUDs in turn, so it must give the same result on both. Those that
// set the screen resolution act on shared state and are harmless to repeat.
struct Change {
    const char* name;
    std::function<void(Hud&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

const Change kChanges[] = {
    {"TheParentIsResized",
     [](Hud& h) {
         h.panel->sizeDelta = {-400, -300};
     }},
    {"TheParentIsReanchored",
     [](Hud& h) {
         h.panel->SetAnchors({0.25f, 0}, {0.75f, 0.5f});
     }},
    {"TheParentIsScaled",
     [](Hud& h) {
         h.panel->transform().SetLocalScale({0.5f, 2, 1});
     }},
    {"TheElementsOwnFieldsAreWritten",
     [](Hud& h) {
         // These are plain field writes with no setter to announce them, so a kept rectangle has
         // to be checked against the current values.
         h.element->anchoredPosition = {-40, -5};
         h.element->pivot = {0, 1};
     }},
    {"TheElementIsScaled",
     [](Hud& h) {
         h.element->transform().SetLocalScale({-1, 1, 1});
     }},
    {"TheScreenIsResized", [](Hud&) { Screen::SetResolution(1280, 960); }},
    {"TheCanvasReferenceResolutionChanges",
     [](Hud& h) {
         h.canvas->referenceResolution = {1280, 720};
     }},
    {"TheCanvasFollowsAnotherAxis",
     [](Hud& h) {
         // The screen needs new proportions here, because with those of the reference resolution
         // both axes give the same scale and switching the axis would show nothing.
         Screen::SetResolution(2560, 1080);
         h.canvas->matchWidthOrHeight = 0;
     }},
    {"TheElementMovesToAnotherParent",
     [](Hud& h) { h.element->transform().SetParent(&h.other->transform(), false); }},
    {"AnObjectOnTheWayUpMovesToAnotherParent",
     [](Hud& h) { h.plain->transform().SetParent(&h.other->transform(), false); }},
    {"ARectTransformIsAddedOnTheWayUp",
     [](Hud& h) {
         // Plain turns from an object that is looked past into the element's own 200x120 parent
         // rectangle.
         Place(h.plain->AddComponent<RectTransform>(), Centred({200, 120}));
     }},
    {"ACanvasIsAddedOnTheWayUp",
     [](Hud& h) {
         // The new canvas sits between the panel and the element, so the element now has a nearer
         // canvas with a different reference resolution.
         h.plain->AddComponent<Canvas>().referenceResolution = {960, 540};
     }},
    {"TheParentsRectTransformIsDestroyed", [](Hud& h) { Object::Destroy(*h.panel); }},
};

class RectTransformKeptLayoutTest : public EngineTest, public ::testing::WithParamInterface<Change> {};

TEST_P(RectTransformKeptLayoutTest, AKeptRectangleFollowsAChangeItDependsOn) {
    // The resolution is shared by the whole program and some of the changes alter it, so each test
    // sets it before building anything.
    Screen::SetResolution(1920, 1080);
    Hud kept = BuildHud("Kept");
    // This query is what fills the kept layout. Without it the HUD would be resolved for the first
    // time after the change, and a stale value could not show.
    const UiRect before = kept.element->GetScreenRect();
    GetParam().apply(kept);
    Hud fresh = BuildHud("Fresh");
    GetParam().apply(fresh);

    const UiRect after = kept.element->GetScreenRect();
    // Guards the comparison itself: a change that moved nothing would let a stale rectangle pass
    // as correct.
    EXPECT_FALSE(SameBits(after, before)) << "the change should move the element";
    // Bits are compared without a tolerance, so the kept HUD must end with exactly the numbers of
    // a fresh calculation, not just close ones.
    EXPECT_TRUE(SameBits(after, fresh.element->GetScreenRect()));
    EXPECT_TRUE(SameBits(kept.element->rect(), fresh.element->rect()));
    EXPECT_TRUE(SameBits(kept.element->GetRectInParent(), fresh.element->GetRectInParent()));
    const glm::vec2 point(700, 300);
    EXPECT_TRUE(SameBits(kept.element->ScreenToRectPoint(point), fresh.element->ScreenToRectPoint(point)));
}

TEST_P(RectTransformKeptLayoutTest, AChangeBetweenTwoStillStretchesShowsInTheSecond) {
    Screen::SetResolution(1920, 1080);
    Hud kept = BuildHud("Kept");
    UiRect before{};
    {
        // Lives until the closing brace, so the first stretch is over before the change is made.
        // The queries inside it prime the element and both panels.
        const RectTransform::StillLayout still;
        kept.other->GetScreenRect();
        before = kept.element->GetScreenRect();
        kept.panel->GetScreenRect();
    }
    GetParam().apply(kept);
    Hud fresh = BuildHud("Fresh");
    GetParam().apply(fresh);

    // Opened after both HUDs have been changed, since the layout is to be left alone while this
    // object lives. What the first stretch kept must not be taken over unchecked.
    const RectTransform::StillLayout still;
    kept.panel->GetScreenRect(); // a parent checked first, then the element under it
    const UiRect after = kept.element->GetScreenRect();
    EXPECT_FALSE(SameBits(after, before)) << "the change should move the element";
    EXPECT_TRUE(SameBits(after, fresh.element->GetScreenRect()));
    EXPECT_TRUE(SameBits(kept.element->rect(), fresh.element->rect()));
}

INSTANTIATE_TEST_SUITE_P(Changes, RectTransformKeptLayoutTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformKeptLayoutTest, ARemovedParentRectTransformLeavesTheElementOnTheCanvas) {
    Screen::SetResolution(1920, 1080);
    Hud hud = BuildHud("Hud");
    hud.element->GetScreenRect();
    Object::Destroy(*hud.panel);
    // The table has a case that queries right after the destruction; this one queries after the
    // component has really been removed from its object.
    Frames(1); // the destroyed component leaves its object's list at the end of the frame
    const UiRect rect = hud.element->GetScreenRect();
    // The element hangs by its top-right corner, 10 in from the canvas's right edge and 80 wide,
    // so its left side is at 1830. Its top is 15 below the canvas's top.
    EXPECT_FLOAT_EQ(rect.x, 1920 - 10 - 80);
    EXPECT_FLOAT_EQ(rect.y, 15);
}

} // namespace
