#pragma once
// SecondsLeft: the time left on a countdown whose designer-facing field is a float. A float that
// loses 1/60 s a frame drifts by a frame or more over a minute, so the count is kept in double and
// the field only mirrors it; a new value written to the field (by the scene, a binding or a
// script) is taken over at the next step.

class SecondsLeft {
public:
    /// Loses `step` seconds from `field`'s time and writes the result back to it.
    void Lose(float& field, double step) {
        if (static_cast<float>(left_) != field) {
            left_ = field;
        }
        left_ -= step;
        field = static_cast<float>(left_);
    }

private:
    double left_ = 0.0;
};
