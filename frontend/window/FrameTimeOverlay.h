#pragma once
// FrameTimeOverlay: the frame-time readout the settings screen switches on. It averages the real
// frame times and shows the mean in milliseconds in the window's lower-left corner, on a dark
// plate. The text is redrawn four times a second, not every frame, so it stays readable and
// costs next to nothing.

#include <SDL.h>

typedef struct _TTF_Font TTF_Font;

class FrameTimeOverlay {
public:
    FrameTimeOverlay() = default;
    FrameTimeOverlay(const FrameTimeOverlay&) = delete;
    FrameTimeOverlay& operator=(const FrameTimeOverlay&) = delete;
    ~FrameTimeOverlay();

    /// Counts a frame's real duration.
    void AddFrame(double frameSeconds);
    /// Draws the readout over what `renderer` holds (its output size in pixels).
    void Draw(SDL_Renderer* renderer);

    /// Lets go of the text texture; call before its renderer is destroyed.
    void ReleaseTexture();

    /// Seconds between two redraws of the text.
    static constexpr double kRefreshSeconds = 0.25;

private:
    void Refresh(SDL_Renderer* renderer);

    bool started_ = false;
    bool failed_ = false;
    TTF_Font* font_ = nullptr;
    SDL_Texture* text_ = nullptr;
    int textWidth_ = 0;
    int textHeight_ = 0;
    double sum_ = 0.0;
    int frames_ = 0;
    double shownMs_ = 0.0;
    bool dirty_ = true;
};
