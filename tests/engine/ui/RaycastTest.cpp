/*
 * Checks which graphic UiRaycaster finds at a screen point when several overlap. BuildFixture
 * makes the same two overlapping canvases for the table cases, and each case changes something
 * through its arrange function before the ray is cast. The order in which objects are built
 * matters, because later siblings lie above earlier ones and a later canvas wins a tie in sorting
 * order. Further tests cover the full hit list, graphics without a canvas and points on a shared
 * edge.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Two canvases over the same screen centre:
//   Main (order 0): Background (full screen), Left, Right, Right/Child (all 400x400 at the centre)
//   Overlay (order 0, built later): Popup (200x200 at the centre); inactive unless a case wakes it
struct UiFixture {
    // These pointers own nothing. A case may destroy one of the objects, and its pointer must not
    // be used after that.
    Canvas* main = nullptr;
    Canvas* overlay = nullptr;
    GameObject* background = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* child = nullptr;
    GameObject* popup = nullptr;
};

GameObject& AddImage(const std::string& name, GameObject& parent, const RectLayout& layout) {
    GameObject& object = MakeRect(name, parent, layout);
    object.AddComponent<Image>();
    return object;
}

// Keep the order of these calls: Left before Right and Main before Overlay is what the expected
// names rest on. Child fills Right exactly, so hiding it uncovers Right, and hiding Right uncovers
// Left.
UiFixture BuildFixture() {
    UiFixture f;
    f.main = &MakeCanvas("Main");
    f.background = &AddImage("Background", f.main->gameObject(), Stretched());
    f.left = &AddImage("Left", f.main->gameObject(), Centred({400, 400}));
    f.right = &AddImage("Right", f.main->gameObject(), Centred({400, 400}));
    f.child = &AddImage("Child", *f.right, Stretched());
    f.overlay = &MakeCanvas("Overlay");
    f.popup = &AddImage("Popup", f.overlay->gameObject(), Centred({200, 200}));
    f.overlay->gameObject().SetActive(false);
    return f;
}

// The arrange member is a plain function pointer, so the lambdas in the table cannot capture
// anything and work on the fixture they are given.
struct RaycastCase {
    const char* name;
    void (*arrange)(UiFixture&);
    glm::vec2 point;
    const char* expected; // "" when nothing is hit
};

void PrintTo(const RaycastCase& c, std::ostream* out) {
    *out << c.name;
}

// The middle of a 1920x1080 screen. The 400x400 images reach from 760 to 1160 across and from 340
// to 740 down, so the corner point below lies outside them and meets just the background.
constexpr glm::vec2 kCentre{960, 540};
constexpr glm::vec2 kCorner{10, 10};

// Wakes the overlay and sets its order together, since the fixture leaves it inactive and the
// order alone would change nothing.
void ShowOverlay(UiFixture& f, int sortingOrder) {
    f.overlay->gameObject().SetActive(true);
    f.overlay->sortingOrder = sortingOrder;
}

// Most cases take Child out of the way and expect the next graphic below it. The case at 960 + 150
// uses the popup's size: it spans 860 to 1060 across, so 1110 misses it but is still inside Child.
const RaycastCase kRaycastCases[] = {
    {"AChildIsAboveItsParentAndALaterSiblingAboveAnEarlierOne", [](UiFixture&) {}, kCentre, "Child"},
    {"OnlyTheBackgroundCoversTheCorner", [](UiFixture&) {}, kCorner, "Background"},
    {"AnInactiveChildIsSkipped", [](UiFixture& f) { f.child->SetActive(false); }, kCentre, "Right"},
    {"AnInactiveParentHidesItsChildren", [](UiFixture& f) { f.right->SetActive(false); }, kCentre, "Left"},
    {"ADisabledGraphicIsSkipped", [](UiFixture& f) { f.child->GetComponent<Image>()->SetEnabled(false); },
     kCentre, "Right"},
    {"AGraphicThatIsNoRaycastTargetIsSkipped",
     [](UiFixture& f) { f.child->GetComponent<Image>()->raycastTarget = false; }, kCentre, "Right"},
    {"ADestroyedObjectIsSkippedAtOnce", [](UiFixture& f) { Object::Destroy(*f.child); }, kCentre, "Right"},
    {"ACanvasGroupThatDoesNotBlockLetsItsWholeSubtreeThrough",
     [](UiFixture& f) { f.right->AddComponent<CanvasGroup>().blocksRaycasts = false; }, kCentre, "Left"},
    {"ANestedGroupCannotBlockUnderAGroupThatDoesNot",
     [](UiFixture& f) {
         // The canvas's group lets clicks through for all its descendants, and the child's own
         // true does not win over it, so nothing is hit.
         f.main->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         f.child->AddComponent<CanvasGroup>().blocksRaycasts = true;
     },
     kCentre, ""},
    {"AGroupThatIgnoresParentGroupsBlocksAgain",
     [](UiFixture& f) {
         f.main->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         // Ignoring the parents cuts the chain at the child, whose own group blocks by default.
         // The other images stay under the canvas's group and still take nothing.
         f.child->AddComponent<CanvasGroup>().ignoreParentGroups = true;
     },
     kCentre, "Child"},
    {"MovingASiblingLastPutsItOnTop", [](UiFixture& f) { f.left->transform().SetAsLastSibling(); }, kCentre,
     "Left"},
    {"AHigherSortingOrderWinsOverHierarchyOrder",
     [](UiFixture& f) {
         // Both canvases must be awake for this. At equal order the overlay would win as the later
         // one, so Main needs the 1 to come out on top.
         ShowOverlay(f, 0);
         f.main->sortingOrder = 1;
     },
     kCentre, "Child"},
    {"ALaterCanvasWinsATieInSortingOrder", [](UiFixture& f) { ShowOverlay(f, 0); }, kCentre, "Popup"},
    {"ALowerSortingOrderLosesThoughBuiltLater", [](UiFixture& f) { ShowOverlay(f, -1); }, kCentre, "Child"},
    {"AnOverlayOnlyCoversItsOwnRectangle", [](UiFixture& f) { ShowOverlay(f, 5); }, glm::vec2{960 + 150, 540},
     "Child"},
    {"ADisabledCanvasTakesNothing",
     [](UiFixture& f) {
         // Order 5 would put the popup on top, so the hit on Child can only come from the disabled
         // canvas.
         ShowOverlay(f, 5);
         f.overlay->SetEnabled(false);
     },
     kCentre, "Child"},
    {"AGroupOnAnOverlayCanvasLetsClicksReachTheCanvasBelow",
     [](UiFixture& f) {
         ShowOverlay(f, 5);
         f.overlay->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
     },
     kCentre, "Child"},
};

class RaycastOrderTest : public EngineTest, public ::testing::WithParamInterface<RaycastCase> {};

TEST_P(RaycastOrderTest, FindsTheTopmostRaycastTarget) {
    UiFixture fixture = BuildFixture();
    GetParam().arrange(fixture);
    Graphic* hit = engine().GetService<UiRaycaster>().Raycast(GetParam().point);
    // A miss gives a null pointer, which is turned into an empty string to match the empty name in
    // the table.
    EXPECT_EQ(hit ? hit->Name() : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastOrderTest, ::testing::ValuesIn(kRaycastCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RaycastTest : public EngineTest {};

TEST_F(RaycastTest, RaycastAllListsEveryTargetUnderThePointTopmostFirst) {
    UiFixture f = BuildFixture();
    ShowOverlay(f, 3);
    std::vector<Graphic*> hits;
    // The hits come back through the vector passed in, from top to bottom: the higher canvas
    // first, then a child before its parent and a later sibling before an earlier one.
    engine().GetService<UiRaycaster>().RaycastAll(kCentre, hits);
    std::vector<std::string> names;
    for (Graphic* graphic : hits) {
        names.push_back(graphic->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Child", "Right", "Left", "Background"}));
}

TEST_F(RaycastTest, AGraphicOutsideAnyCanvasIsNotUi) {
    GameObject& loose = GameObject::Create("Loose");
    // The object has a rectangle over the whole screen and an image, so the missing canvas is the
    // one reason for it not to be hit.
    Place(loose.AddComponent<RectTransform>(), Stretched());
    loose.AddComponent<Image>();
    EXPECT_EQ(engine().GetService<UiRaycaster>().Raycast(kCentre), nullptr);
}

TEST_F(RaycastTest, RectanglesThatShareAnEdgeNeverBothTakeThePointOnIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    AddImage("LeftHalf", canvas.gameObject(), RectLayout{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    AddImage("RightHalf", canvas.gameObject(), RectLayout{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    UiRaycaster& raycaster = engine().GetService<UiRaycaster>();
    std::vector<Graphic*> hits;
    // The halves meet at x = 960. A rectangle includes its left edge but not its right one, so 960
    // belongs to RightHalf alone, while 959.5 is still in LeftHalf.
    raycaster.RaycastAll({960, 300}, hits);
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->Name(), "RightHalf");
    EXPECT_EQ(raycaster.Raycast({959.5f, 300})->Name(), "LeftHalf");
}

} // namespace
