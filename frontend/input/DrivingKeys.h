#pragma once
// DrivingKeys: the keyboard as a car's pedals and wheel. Arrows or WASD drive (up: throttle,
// down: brake and then reverse, left/right: steer), space is the handbrake and shift the nitro.
// Like the on-screen DrivingControls, it writes PlayerDrivingInput only when a driving key goes
// down or up, so it never fights another input source that is in use.

#include <string_view>

class DrivingKeys {
public:
    /// A key by the Device's name ("up", "w", "space", "left shift", ...); false for keys that
    /// do not drive.
    bool Press(std::string_view key) { return Set(key, true); }
    bool Release(std::string_view key) { return Set(key, false); }
    /// Every key up (the window lost focus).
    void ReleaseAll();

private:
    bool Set(std::string_view key, bool down);
    void Publish() const;

    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool w_ = false, s_ = false, a_ = false, d_ = false;
    bool handbrake_ = false;
    bool leftShift_ = false, rightShift_ = false;
};
