// Every text of the shipped screens reads against what is drawn behind it: a WCAG contrast of at
// least 4.5:1 between the text's colour (and each coloured run of it, links included) and the
// colour its centre sits on, the images below it blended in draw order over the world (the main
// camera's background colour, which the ground is shaded from). A panel that opens later is
// judged on its own: only its own images lie between its texts and the world.

#include "app/runner/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/GameModes.h"
#include "game/shell/ModeManager.h"
#include "tests/support/ShippedScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kLeastContrast = 4.5f;

// Turns an sRGB channel from 0 to 1 into linear light, with a straight segment near black and a
// power curve above it. A channel of 0.5 becomes about 0.214, so averaging raw channels would
// misjudge brightness.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(glm::vec3 colour) {
    return 0.2126f * Linear(colour.x) + 0.7152f * Linear(colour.y) + 0.0722f * Linear(colour.z);
}

// The lighter colour always goes on top of the division, so argument order does not matter. The
// 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and equal colours
// give 1.
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 Over(glm::vec4 top, glm::vec3 below) {
    return glm::vec3(top) * top.w + below * (1.0f - top.w);
}

std::string Hex(glm::vec3 colour) {
    // Room for '#', six digits and the terminator, which is enough for channels from 0 to 1.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", static_cast<int>(std::lround(colour.x * 255)),
                  static_cast<int>(std::lround(colour.y * 255)),
                  static_cast<int>(std::lround(colour.z * 255)));
    return text;
}

// A place in the draw order, compared by canvas sorting order, then canvas, then component. An
// image in a canvas of order 1 therefore lies above one in a canvas of order 0, even if it was
// visited earlier. The image is null when the component is not an Image.
struct Drawn {
    int sortingOrder = 0;
    int canvasIndex = 0;
    int drawIndex = 0;
    const Image* image = nullptr;
    bool operator<(const Drawn& other) const {
        return std::tie(sortingOrder, canvasIndex, drawIndex) <
               std::tie(other.sortingOrder, other.canvasIndex, other.drawIndex);
    }
};

// The images under a text's centre and the text's own place, in draw order. A subtree counts when
// it is active in the scene or holds the text (its panel is then open).
class Backdrop {
public:
    // The centre and the closed panel have to be known before the walk, because Visit tests images
    // against both. Sorting comes last, since a nested canvas can be visited before things that
    // draw below it. The text and the images are only pointed at, so the scene must stay unchanged
    // while this object is in use.
    Backdrop(Engine& engine, const Text& text) : text_(text) {
        centre_ = text.gameObject().GetComponent<RectTransform>()->GetScreenCenter();
        for (const GameObject* node = &text.gameObject(); node != nullptr; node = node->parent()) {
            if (!node->activeSelf()) {
                panel_ = node; // the outermost closed panel holding the text
            }
        }
        engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& root : scene.RootObjects()) {
                Visit(*root, 0, 0);
            }
        });
        std::sort(below_.begin(), below_.end());
    }

    /// The colour behind the text over a world of `world`.
    glm::vec3 ColourOver(glm::vec3 world) const {
        glm::vec3 colour = world;
        for (const Drawn& drawn : below_) {
            // Images above the text are skipped. The rest are blended from back to front, as
            // blending in another order would give a different colour.
            if (drawn < self_) {
                colour = Over(drawn.image->color, colour);
            }
        }
        return colour;
    }

private:
    // True for the text's own object and its ancestors, found by climbing from the text and
    // comparing addresses.
    bool HoldsText(const GameObject& object) const {
        for (const GameObject* node = &text_.gameObject(); node != nullptr; node = node->parent()) {
            if (node == &object) {
                return true;
            }
        }
        return false;
    }

    // Walks depth first, an object before its children, so visit numbers follow the draw order.
    // The canvas values and the panel flag are passed by value: a nested canvas or panel changes
    // them for its own subtree, and siblings keep the parent's.
    void Visit(const GameObject& object, int sortingOrder, int canvasIndex, bool inPanel = false) {
        // A closed object on the way up from the text is still entered, but closed branches beside
        // that path are left out.
        if (object.IsDestroyed() || (!object.activeSelf() && !HoldsText(object))) {
            return;
        }
        inPanel = inPanel || &object == panel_;
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            sortingOrder = canvas->sortingOrder;
            // A nested canvas gets a higher index than its parent, so at equal sorting order it
            // lies above the whole parent. A parent image numbered 9 in canvas 1 still sorts below
            // a nested image numbered 5 in canvas 2.
            canvasIndex = ++canvasCounter_;
        }
        for (const auto& component : object.components()) {
            // Components that are not images take a number too, which gives the text a place that
            // can be compared with the images around it.
            const Drawn drawn{sortingOrder, canvasIndex, ++drawCounter_,
                              dynamic_cast<const Image*>(component.get())};
            // An image listed before the text on the same object gets a lower number and so counts
            // as behind it. Other images count when they are enabled, lie inside the closed panel
            // if there is one, and cover the text's centre with their rectangle. Such an image
            // needs a RectTransform on its object.
            if (component.get() == &text_) {
                self_ = drawn;
            } else if (drawn.image != nullptr && drawn.image->enabled() && (panel_ == nullptr || inPanel) &&
                       drawn.image->gameObject().GetComponent<RectTransform>()->GetScreenRect().Contains(
                           centre_)) {
                below_.push_back(drawn);
            }
        }
        for (const auto& child : object.children()) {
            Visit(*child, sortingOrder, canvasIndex, inPanel);
        }
    }

    const Text& text_;
    // Stays null when the text and its ancestors are all switched on; images from the whole scene
    // then count.
    const GameObject* panel_ = nullptr;
    glm::vec2 centre_{0.0f};
    int canvasCounter_ = 0;
    int drawCounter_ = 0;
    Drawn self_;
    std::vector<Drawn> below_;
};

// Ignores the active state on purpose of coverage: texts in closed panels are gathered as well,
// and Backdrop judges them as if their panel were open. Texts that show nothing are skipped.
void CollectTexts(const GameObject& object, std::vector<const Text*>& out) {
    if (const Text* text = object.GetComponent<Text>(); text && !text->VisibleText().empty()) {
        out.push_back(text);
    }
    for (const auto& child : object.children()) {
        CollectTexts(*child, out);
    }
}

struct ScreenCase {
    const char* name;
    const char* scene;
    Varek::GameModes
        mode; // A story screen later in a level: the level stored before launch, and what must show.
    // A negative value stores no level, so the screen starts from whatever the launch finds.
    int storyLevel = -1;
    // Null means the texts are checked right after launch, without playing on.
    const char* shown = nullptr;
};

// GoogleTest finds this by argument type and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class TextContrastTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextContrastTest, EveryTextReadsAgainstWhatIsBehindIt) {
    const ScreenCase& c = GetParam();
    ShippedScreen shipped(c.scene, c.mode, 0, 0, [&c] {
        if (c.storyLevel >= 0) {
            // The drift race keeps its level under a key of its own; the other modes here share
            // "CurrentLevel".
            PlayerPrefs::SetInt(c.mode == Varek::GameModes::DriftRace ? "RaceCurrentLevel" : "CurrentLevel",
                                c.storyLevel);
        }
    });
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    if (c.shown != nullptr) {
        ASSERT_TRUE(shipped.PlayUntilShown(c.shown, 60 * 60)) << c.shown << " never showed";
    }
    Engine& engine = shipped.engine();
    std::vector<const Text*> texts;
    shipped.ForEachRoot([&](GameObject& root) { CollectTexts(root, texts); });
    ASSERT_FALSE(texts.empty());
    const Camera* camera = Camera::main();
    // Without a main camera, black serves as the world colour. The background's alpha is dropped,
    // as nothing lies behind it.
    const glm::vec3 world = camera != nullptr ? glm::vec3(camera->backgroundColor) : glm::vec3(0.0f);
    for (const Text* text : texts) {
        const Backdrop backdrop(engine, *text);
        // The text's base colour is tested along with that of each run that sets its own; a run
        // without a colour is covered by the base.
        std::vector<glm::vec4> colours{text->color};
        for (const TextRun& run : text->Runs()) {
            if (run.hasColor) {
                colours.push_back(run.color);
            }
        }
        const glm::vec3 behind = backdrop.ColourOver(world);
        for (const glm::vec4& colour : colours) {
            // Translucent text is first blended with what is behind it, since that is the colour
            // seen. White at alpha 0.5 on black scores about 5.3, not 21.
            const float contrast = Contrast(Over(colour, behind), behind);
            // EXPECT rather than ASSERT lets one run list every text that falls short, with its
            // path and backdrop colour.
            EXPECT_GE(contrast, kLeastContrast)
                << text->gameObject().Path() << " \"" << text->VisibleText() << "\" on " << Hex(behind);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedScreens, TextContrastTest,
    ::testing::Values(ScreenCase{"MainMenu", "MainMenu", static_cast<Varek::GameModes>(0)},
                      ScreenCase{"StuntRace", "Gameplay", Varek::GameModes::StuntDrift},
                      ScreenCase{"VillageStory", "Gameplay", Varek::GameModes::DesertVillage},
                      ScreenCase{"DriftRaceStory", "Gameplay", Varek::GameModes::DriftRace},
                      ScreenCase{"TimedLevels", "Gameplay", Varek::GameModes::NewRace},
                      ScreenCase{"RivalRaceStanding", "Gameplay", Varek::GameModes::DesertVillage, 2,
                                 "@/StoryModeRoot/Levels/Rival/Race/RaceHud/StandingPanel"},
                      ScreenCase{"DeliveryTimeAttack", "Gameplay", Varek::GameModes::DesertVillage, 3,
                                 "@/StoryModeRoot/Levels/Delivery/LevelClock/ClockPanel"},
                      ScreenCase{"StormCountdown", "Gameplay", Varek::GameModes::DriftRace, 8,
                                 "@/StoryModeRoot/Levels/StormChase/Race/LevelCountdown"},
                      ScreenCase{"Splash", "Splash", static_cast<Varek::GameModes>(0)}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
