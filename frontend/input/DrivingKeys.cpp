/*
 * Keeps one flag per driving key and derives the whole driving input from them. Press and Release
 * both go through Set, which calls Publish only on a real change, and Publish overwrites all five
 * PlayerDrivingInput fields together.
 */
#include "frontend/input/DrivingKeys.h"

#include "sdk/vehicle/PlayerDrivingInput.h"

bool DrivingKeys::Set(std::string_view key, bool down) {
    bool* flag = nullptr;
    if (key == "up") {
        flag = &up_;
    } else if (key == "down") {
        flag = &down_;
    } else if (key == "left") {
        flag = &left_;
    } else if (key == "right") {
        flag = &right_;
    } else if (key == "w") {
        flag = &w_;
    } else if (key == "s") {
        flag = &s_;
    } else if (key == "a") {
        flag = &a_;
    } else if (key == "d") {
        flag = &d_;
    } else if (key == "space") {
        flag = &handbrake_;
    } else if (key == "left shift") {
        flag = &leftShift_;
    } else if (key == "right shift") {
        flag = &rightShift_;
    }
    if (flag == nullptr) {
        return false;
    }
    // Repeated key-down events change nothing here and so do not publish again, yet the key still
    // counts as a driving key.
    if (*flag != down) {
        *flag = down;
        Publish();
    }
    return true;
}

void DrivingKeys::ReleaseAll() {
    // Noted before the flags are cleared, so losing focus with no key held leaves another source's
    // input alone.
    const bool anyDown =
        up_ || down_ || left_ || right_ || w_ || s_ || a_ || d_ || handbrake_ || leftShift_ || rightShift_;
    up_ = down_ = left_ = right_ = w_ = s_ = a_ = d_ = handbrake_ = leftShift_ = rightShift_ = false;
    if (anyDown) {
        Publish();
    }
}

void DrivingKeys::Publish() const {
    const float forward = (up_ || w_) ? 1.0f : 0.0f;
    const float back = (down_ || s_) ? 1.0f : 0.0f;
    // Back brakes a car that rolls forward and then reverses it (the car decides which).
    PlayerDrivingInput::throttle = forward - back;
    PlayerDrivingInput::brake = 0.0f;
    // Opposite keys cancel to 0, and since arrows and letters have separate flags, releasing D
    // while the right arrow is held keeps steering at 1.
    PlayerDrivingInput::steer = ((right_ || d_) ? 1.0f : 0.0f) - ((left_ || a_) ? 1.0f : 0.0f);
    PlayerDrivingInput::handbrake = handbrake_;
    PlayerDrivingInput::nitro = leftShift_ || rightShift_;
}
