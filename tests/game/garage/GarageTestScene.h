#pragma once
// GarageTestScene: a small main menu scene built in C++ around the garage: the music player and
// the analytics facade, a menu canvas with the main panel, a loading screen, the main menu, and
// the garage with seven showroom cars (priced 0, 2000, 3500, 5000, 8000, 12000, 20000) and its
// own canvas of buttons. Each fixture engine keeps its preferences in a scratch folder, so a
// restart (a fresh engine on the same folder) sees what the last run stored.

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "game/GameTypes.h"
#include "game/analytics/GAScript.h"
#include "game/garage/CarSelectionManager.h"
#include "game/shell/LoadingScript.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SoundHandler.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchPath.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace garage_test {

inline constexpr std::array<int, 7> kPrices{0, 2000, 3500, 5000, 8000, 12000, 20000};

inline GameObject& UiObject(const std::string& name, Transform& parent, glm::vec2 position,
                            glm::vec2 size = {160.0f, 120.0f}) {
    GameObject& object = GameObject::Create(name, parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

inline Button& AddButton(const std::string& name, Transform& parent, glm::vec2 position) {
    GameObject& object = UiObject(name, parent, position);
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
}

inline void BuildMenuWithGarage(Scene& scene) {
    auto& clips = Engine::Current().GetService<AudioClipLibrary>();
    GameObject& sound = scene.CreateRoot("SoundHandler");
    AudioSource& source = sound.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    SoundHandler& music = sound.AddComponent<SoundHandler>();
    music.bgAudio = &source;
    music.MainMenuSound = clips.Register("Menu", 30);
    music.carSelection = clips.Register("Garage", 30);

    scene.CreateRoot("GAScript").AddComponent<GAScript>();

    GameObject& menuCanvas = scene.CreateRoot("MenuCanvas");
    menuCanvas.AddComponent<RectTransform>();
    menuCanvas.AddComponent<Canvas>();
    GameObject& mainPanel = UiObject("MainPanel", menuCanvas.transform(), {0, 0}, {1920, 1080});

    GameObject& loadingScreen = scene.CreateRoot("LoadingScreen");
    loadingScreen.SetActive(false);
    auto& loading = loadingScreen.AddComponent<Varek::Ui::LoadingScript>();
    loading.loadingFiller = &GameObject::Create("Fill", loadingScreen.transform()).AddComponent<Image>();

    GameObject& showroom = scene.CreateRoot("SelectionObjects");
    std::vector<Ref<GameObject>> cars;
    for (std::size_t i = 0; i < kPrices.size(); ++i) {
        GameObject& car = GameObject::Create("Car" + std::to_string(i), showroom.transform());
        car.transform().SetLocalPosition({static_cast<float>(i), 1.5f, 2.0f}); // lifted, to see the drop
        car.SetActive(i == 0);
        cars.emplace_back(car);
    }

    GameObject& garageCanvas = scene.CreateRoot("GarageCanvas");
    garageCanvas.AddComponent<RectTransform>();
    garageCanvas.AddComponent<Canvas>().sortingOrder = 5;
    Transform& ui = garageCanvas.transform();
    Button& left = AddButton("LeftArrow", ui, {-800, 0});
    Button& right = AddButton("RightArrow", ui, {800, 0});
    Button& buy = AddButton("BuyButton", ui, {0, -400});
    buy.gameObject().SetActive(false);
    Button& select = AddButton("SelectButton", ui, {0, -400});
    Button& back = AddButton("BackButton", ui, {-800, 450});
    GameObject& priceHeader = UiObject("PriceHeader", ui, {0, 450});
    priceHeader.SetActive(false);
    Text& priceTxt = UiObject("PriceText", priceHeader.transform(), {0, 0}).AddComponent<Text>();
    GameObject& tag = UiObject("SelectedTag", ui, {300, 450});
    GameObject& notEnough = UiObject("NotEnoughCoins", ui, {0, -100}, {600, 80});
    notEnough.SetActive(false);
    notEnough.AddComponent<Text>().SetText("Not enough coins!");

    GameObject& garageRoot = scene.CreateRoot("Garage");
    auto& garage = garageRoot.AddComponent<Varek::CarSelectionManager>();
    garage.selectionObjects = showroom;
    garage.selectionCanvas = garageCanvas;
    garage.priceHeader = priceHeader;
    garage.priceTxt = priceTxt;
    garage.notEnoughCoins = notEnough.GetComponent<RectTransform>();
    for (std::size_t i = 0; i < kPrices.size(); ++i) {
        garage.allCarsInfo.push_back(Varek::CarsInfo{cars[i], kPrices[i], false});
    }
    garage.leftArrow = left;
    garage.rightArrow = right;
    garage.selectCarBtn = select;
    garage.buyCarBtn = buy;
    garage.backBtn = back;
    garage.carSelectedTag = tag;

    auto& menu = scene.CreateRoot("Menu").AddComponent<Varek::MainMenu>();
    menu.mainMenu = mainPanel;
    menu.loading = loading;
    menu.carSelection = garage;
    garage.mm_script = menu;
}

class GarageTest : public DataFolderEngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        DataFolderEngineTest::SetUp();
    }

    /// Opens the menu scene and runs its first frame (the garage reads the store there).
    void LaunchMenu() {
        engine().scenes().AddScene("MainMenu", BuildMenuWithGarage);
        engine().scenes().AddScene("Gameplay", [](Scene& scene) { scene.CreateRoot("Arrived"); });
        ASSERT_TRUE(engine().Launch());
        Frames(1);
    }
    /// Restarts the app on the same data folder and opens the menu again.
    void RestartApp() {
        Restart();
        LaunchMenu();
    }

    GameObject& Find(const char* name) const {
        GameObject* object = nullptr;
        for (const auto& root : SceneManager::GetActiveScene().RootObjects()) {
            object = object ? object : Search(*root, name);
        }
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    Varek::CarSelectionManager& Garage() const {
        return *Find("Garage").GetComponent<Varek::CarSelectionManager>();
    }
    Varek::Ui::LoadingScript& Loading() const {
        return *Find("LoadingScreen").GetComponent<Varek::Ui::LoadingScript>();
    }
    bool Shown(const char* name) const { return Find(name).activeInHierarchy(); }

    /// A player's click at the centre of the object (locked buttons take it and do nothing).
    void Click(const char* name) {
        GameObject& object = Find(name);
        const glm::vec2 centre = *UiRaycaster::ScreenCenterOf(object);
        PlatformService::Get().device().SetPointerPosition(centre);
        const UiClickResult result = engine().GetService<UiRaycaster>().Click(centre);
        EXPECT_EQ(result.receiver.Get(), &object) << name << " did not get the click";
    }
    /// An arrow click followed by the frames of its lock.
    void Browse(const char* arrow) {
        Click(arrow);
        Frames(12);
    }

    /// The index of the one showroom car shown, or -1 when none or several are.
    int ShownCar() const {
        int shown = -1;
        for (std::size_t i = 0; i < kPrices.size(); ++i) {
            if (Shown(("Car" + std::to_string(i)).c_str())) {
                if (shown != -1) {
                    return -1;
                }
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    /// The design events sent so far, as (name, value).
    static std::vector<std::pair<std::string, float>> DesignEvents() {
        std::vector<std::pair<std::string, float>> events;
        for (const AnalyticsEvent& event : AnalyticsService::Get().Events()) {
            if (event.value("kind", "") == "design") {
                events.emplace_back(event.value("name", ""), event.value("value", 0.0f));
            }
        }
        return events;
    }

private:
    static GameObject* Search(GameObject& object, const char* name) {
        if (object.Name() == name) {
            return &object;
        }
        for (const auto& child : object.children()) {
            if (GameObject* found = Search(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

} // namespace garage_test
