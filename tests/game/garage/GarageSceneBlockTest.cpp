// The garage's part of the main menu scene (its "garage.root" object) loaded as it
// is into a small menu scene: a main menu with the id "menu", as in the real scene, and the
// analytics facade.

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/sceneio/JsonSceneSource.h"
#include "game/ads/AdsManager.h"
#include "game/race/StuntModeManager.h"
#include "game/shell/CashBar.h"
#include "game/shell/CashSystem.h"
#include "tests/game/garage/GarageTestScene.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using namespace Varek;
using garage_test::GarageTest;
using garage_test::kPrices;

namespace {

// The block places the shipped prefabs; its scratch copy lives elsewhere.
std::filesystem::path ShippedPrefabs() {
    // The assets folder lies beside the tests folder, hence the step up.
    return std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "prefabs";
}

// The garage object exactly as the shipped main menu scene holds it.
std::string ReadBlock() {
    const std::filesystem::path file =
        std::filesystem::path(SANDLINE_TESTS_DIR) / ".." / "assets" / "scenes" / "MainMenu.json";
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    // A scene without an "objects" array yields an empty one, so the loop ends and the failure
    // below is recorded.
    for (const nlohmann::json& object : scene.value("objects", nlohmann::json::array())) {
        if (object.value("id", "") == "garage.root") {
            return object.dump();
        }
    }
    // This function returns a value, so GoogleTest's ASSERT macros, which need a void function,
    // cannot be used. The failure is recorded and an empty object returned, which keeps the
    // assembled scene valid JSON.
    ADD_FAILURE() << file << " has no object with the id garage.root";
    return "{}";
}

// Reuses the helpers of GarageTest but replaces its C++ scene with one read from JSON. A test
// calls LaunchBlock instead of LaunchMenu; names inside the garage are then those of the shipped
// scene, such as SelectionCanvas rather than GarageCanvas.
class GarageSceneBlockTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        sceneFile_ = ScratchPath("sandline-garage-scene", ".json");
        // The garage block is pasted in as the third object, right after the trailing comma of the
        // second. The menu's reference points at the id garage.root, so renaming that id breaks
        // both this link and ReadBlock. The temporary stream closes at the end of the statement,
        // so the file is complete before anything reads it.
        std::ofstream(sceneFile_) << R"({ "scene": "MainMenu", "objects": [
  { "name": "GAScript", "components": [ { "type": "GAScript" } ] },
  { "id": "menu", "name": "Menu", "components": [ { "type": "MainMenu", "fields": {
      "carSelection": { "ref": "garage.root", "component": "CarSelectionManager" } } } ] },
)" << ReadBlock() << "] }\n";
    }
    void TearDown() override {
        GarageTest::TearDown();
        std::filesystem::remove(sceneFile_);
    }

    // Validates the file through a source of its own first, so a broken block fails with the
    // parser's message and not just a failed launch. No Gameplay scene is added, unlike in
    // LaunchMenu, so tests here stop at the start of a run. The one frame lets the garage read the
    // store.
    void LaunchBlock() {
        std::string error;
        JsonSceneSource check("MainMenu", sceneFile_, ShippedPrefabs());
        ASSERT_TRUE(check.Validate(error)) << error;
        engine().scenes().AddScene(
            "MainMenu", std::make_unique<JsonSceneSource>("MainMenu", sceneFile_, ShippedPrefabs()));
        ASSERT_TRUE(engine().Launch());
        Frames(1);
    }
    MainMenu& Menu() const { return *Find("Menu").GetComponent<MainMenu>(); }
    GameObject& Car(int index) const { return *Garage().allCarsInfo[static_cast<std::size_t>(index)].carObj; }

    /// The shapes being drawn, each with the car it belongs to (-1: not a car).
    std::vector<std::pair<const ShapeRenderer*, int>> DrawnShapes() const {
        std::vector<const ShapeRenderer*> order;
        Engine::Current().GetService<RenderSystem>().CollectDrawOrder(order);
        std::vector<std::pair<const ShapeRenderer*, int>> drawn;
        for (const ShapeRenderer* shape : order) {
            int owner = -1;
            // Climbs from the shape to the scene root and notes the car met on the way. A wheel
            // somewhere below car 3 gets 3; a shape of the showroom itself meets no car and keeps
            // -1.
            for (const GameObject* node = &shape->gameObject(); node != nullptr; node = node->parent()) {
                for (int i = 0; i < static_cast<int>(kPrices.size()); ++i) {
                    owner = node == &Car(i) ? i : owner;
                }
            }
            drawn.emplace_back(shape, owner);
        }
        return drawn;
    }

    // Written in SetUp, read by both sources in LaunchBlock and deleted in TearDown.
    std::filesystem::path sceneFile_;
};

// Checks the links in both directions, menu to garage and garage to menu, and that prices and car
// objects in the scene data match the order of kPrices.
TEST_F(GarageSceneBlockTest, LoadsAsItIsWithEveryReferenceSet) {
    LaunchBlock();
    CarSelectionManager& garage = Garage();
    EXPECT_EQ(garage.mm_script.Get(), &Menu());
    EXPECT_EQ(Menu().carSelection.Get(), &garage);
    ASSERT_EQ(garage.allCarsInfo.size(), kPrices.size());
    for (std::size_t i = 0; i < kPrices.size(); ++i) {
        EXPECT_EQ(garage.allCarsInfo[i].unlockPrice, kPrices[i]) << "car " << i;
        EXPECT_TRUE(garage.allCarsInfo[i].carObj) << "car " << i;
    }
    EXPECT_TRUE(garage.selectionObjects && garage.selectionCanvas && garage.priceHeader && garage.priceTxt &&
                garage.notEnoughCoins && garage.leftArrow && garage.rightArrow && garage.selectCarBtn &&
                garage.buyCarBtn && garage.backBtn && garage.carSelectedTag);
    const Canvas* canvas = garage.selectionCanvas->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_EQ(garage.selectionCanvas->Name(), "SelectionCanvas");
    EXPECT_EQ(garage.selectionObjects->Name(), "SelectionObjects");
    EXPECT_FALSE(garage.selectionCanvas->activeSelf());
    // A log record of the garage's own category, whatever its level, counts as a failure here:
    // loading the block must be silent.
    for (const LogRecord& record : Log::History()) {
        EXPECT_NE(record.category, "Garage") << record.message;
    }
}

// Opens the garage through the menu, then steps through the seven cars in order, checking at each
// stop which shapes are drawn and whether they fit the camera's height.
TEST_F(GarageSceneBlockTest, OnlyTheCarInViewIsDrawnWholeThroughTheShowroomCamera) {
    LaunchBlock();
    EXPECT_TRUE(DrawnShapes().empty()) << "nothing of the garage shows while it is closed";
    Menu().OpenCarSelection();
    const Camera* camera = Engine::Current().GetService<RenderSystem>().MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().parent(), Garage().selectionObjects.Get());

    for (int car = 0; car < static_cast<int>(kPrices.size()); ++car) {
        int shapesOfCar = 0;
        for (const auto& [shape, owner] : DrawnShapes()) {
            EXPECT_TRUE(owner == car || owner == -1)
                << "car " << owner << " is drawn while car " << car << " is in view";
            // Shapes without a car, with owner -1, may be drawn beside any car but are not
            // measured.
            if (owner != car) {
                continue;
            }
            ++shapesOfCar;
            // Every corner of the car stays inside the picture.
            const glm::vec2 centre = shape->WorldCentre();
            // The vertical reach is measured from world height 0 and compared with
            // orthographicSize, half the height of the view. A shape centred at -1 and 0.6 high
            // reaches 1.3. For a polygon the reach comes from its points instead, each taken as an
            // offset from the centre.
            float farthest = std::abs(centre.y) + shape->WorldSize().y * 0.5f;
            if (shape->shape == ShapeRenderer::Shape::Polygon) {
                farthest = 0;
                for (const glm::vec2 point : shape->points) {
                    farthest = std::max(farthest, std::abs(centre.y + point.y));
                }
            }
            EXPECT_LE(farthest, camera->orthographicSize) << shape->gameObject().Path();
        }
        EXPECT_GE(shapesOfCar, 8) << "car " << car << " is drawn from its body, cabin, wheels and trim";
        Click("RightArrow");
        // Waits out the arrow's lock; without it the next press would be ignored and the loop
        // would fall behind the showroom. The last press wraps to car 0, which is not checked
        // again.
        Frames(12);
    }
}

// Builds two fingerprints for each car, its colours and its body size, and puts them in sets.
// Equal fingerprints merge, so a set smaller than the number of cars reveals a duplicate. The
// garage stays closed: the cars are read directly, shown or not.
TEST_F(GarageSceneBlockTest, EveryCarHasItsOwnColoursAndProportions) {
    LaunchBlock();
    std::set<std::vector<std::string>> palettes;
    std::set<std::pair<int, int>> extents;
    for (int car = 0; car < static_cast<int>(kPrices.size()); ++car) {
        std::vector<std::string> palette;
        float width = 0, length = 0;
        std::vector<ShapeRenderer*> found;
        // Held in a std::function because the lambda calls itself, which one declared with auto
        // could not do by name.
        std::function<void(const GameObject&)> collect = [&](const GameObject& node) {
            node.GetComponents<ShapeRenderer>(found);
            for (const auto& child : node.children()) {
                collect(*child);
            }
        };
        collect(Car(car));
        int wheels = 0;
        for (const ShapeRenderer* shape : found) {
            const glm::vec4 c = shape->color;
            // Channels become whole numbers from 0 to 255 and alpha is left out, so shapes
            // differing only in transparency count as the same colour.
            palette.push_back(std::to_string(int(c.x * 255)) + "," + std::to_string(int(c.y * 255)) + "," +
                              std::to_string(int(c.z * 255)));
            // A prefix test: searching backwards from position 0 can only match at the start of
            // the name.
            if (shape->gameObject().Name().rfind("Wheel", 0) == 0) {
                ++wheels;
            }
            if (shape->gameObject().Name() == "Body" || shape->gameObject().Name() == "Tub") {
                width = shape->size.x;
                length = shape->size.y;
                // A polygon's outline lies in its points, so the extent is twice the farthest
                // point from the centre line: points at y -1.2 and 1.1 give 2.4. The larger of
                // that and the size field is kept.
                if (shape->shape == ShapeRenderer::Shape::Polygon) {
                    for (const glm::vec2 p : shape->points) {
                        width = std::max(width, 2 * std::abs(p.x));
                        length = std::max(length, 2 * std::abs(p.y));
                    }
                }
            }
        }
        EXPECT_EQ(wheels, 4) << "car " << car;
        EXPECT_GT(length, width) << "car " << car << " has a body longer than wide";
        // Sorted, so two cars with the same colours on shapes in a different order still count as
        // equal.
        std::sort(palette.begin(), palette.end());
        palettes.insert(palette);
        // Sizes are cut to hundredths: widths 1.204 and 1.209 both become 120, so a difference
        // must show in the second decimal to count.
        extents.insert({static_cast<int>(width * 100), static_cast<int>(length * 100)});
    }
    EXPECT_EQ(palettes.size(), kPrices.size()) << "no two cars share their colours";
    EXPECT_EQ(extents.size(), kPrices.size()) << "no two cars share their body's size";
}

// Follows the money through one visit. An empty store starts with 1000, too little for car 1 at
// 2000; adding 1500 makes 2500, and the purchase leaves 500.
TEST_F(GarageSceneBlockTest, APlayerBrowsesBuysAndStartsTheRunWithTheSceneButtons) {
    LaunchBlock();
    Menu().OpenCarSelection();
    EXPECT_EQ(Find("Amount").GetComponent<Text>()->text(), "0") << "the bar fills on its first frame";
    // The cash bar sits in the closed garage during the launch frame, so it needs a frame of its
    // own after opening before it shows the balance.
    Frames(1);
    EXPECT_EQ(Find("Amount").GetComponent<Text>()->text(), "1000");

    Click("RightArrow");
    Frames(12);
    EXPECT_EQ(Find("PriceText").GetComponent<Text>()->text(), "2000");
    EXPECT_TRUE(Shown("PriceHeader"));
    Click("BuyButton");
    EXPECT_TRUE(Shown("NotEnoughCoins"));

    Utils::CashSystem::AddCash(1500);
    // No frame runs between the change and this check, so the bar must react to the change itself
    // and not wait for its next update.
    EXPECT_EQ(Find("Amount").GetComponent<Text>()->text(), "2500");
    Click("BuyButton");
    EXPECT_EQ(Find("Amount").GetComponent<Text>()->text(), "500") << "the bar follows the purchase at once";
    EXPECT_EQ(StuntModeManager::selectedCar, 1);
    EXPECT_FALSE(Shown("SelectionCanvas"));
    EXPECT_EQ(Utils::AdsManager::Instance().interstitialRequests, 1);
}

} // namespace
