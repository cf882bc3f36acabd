/*
 * Holds one process-wide set of display values that the static accessors read and write.
 * Resolution changes are checked, while the two display flags are simply stored. A registered
 * reset puts back the defaults.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool fullScreen = false;
    bool showFrameTime = false;
};

ScreenSize g_screen;
// Assigning a whole new ScreenSize means a field added to the struct with a default is reset too.
StaticState::Registration resetScreen{[] { g_screen = ScreenSize{}; }};

} // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}
glm::vec2 Screen::size() {
    return glm::vec2(static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
}

void Screen::SetResolution(int width, int height) {
    // Both sides are accepted or refused together: 800x0 leaves the old width as well as the old
    // height in place.
    if (width <= 0 || height <= 0) {
        Log::Error("UI", "screen size must be positive, got " + std::to_string(width) + "x" +
                             std::to_string(height) + "; ignored");
        return;
    }
    g_screen.width = width;
    g_screen.height = height;
}

bool Screen::fullScreen() {
    return g_screen.fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    g_screen.fullScreen = fullScreen;
}
bool Screen::showFrameTime() {
    return g_screen.showFrameTime;
}
void Screen::SetShowFrameTime(bool show) {
    g_screen.showFrameTime = show;
}

void Screen::Reflect(TypeRegistry& registry) {
    // Width and height are registered without setters, so reflection cannot bypass the check in
    // SetResolution.
    registry.Add<Screen>("Screen", "")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("fullScreen", &Screen::fullScreen, &Screen::SetFullScreen)
        .StaticProperty("showFrameTime", &Screen::showFrameTime, &Screen::SetShowFrameTime);
}
