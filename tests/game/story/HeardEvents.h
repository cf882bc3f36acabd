#pragma once
// HeardEvents: records which designer events fired and at what game time, so a test can compare
// a run against a table of expected (event, seconds after the start) pairs.

#include "engine/core/Event.h"
#include "engine/core/Time.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace story_test {

struct Heard {
    std::string event;
    double at; // seconds of game time after the recorder's start

    bool operator==(const Heard& other) const {
        // One frame of 1/60 s is the resolution of any wait.
        return event == other.event && std::abs(at - other.at) < 0.5 / 60.0;
    }
    friend std::ostream& operator<<(std::ostream& out, const Heard& heard) {
        return out << heard.event << "@" << heard.at;
    }
};

class HeardEvents {
public:
    /// Times are counted from now.
    HeardEvents() : start_(Time::time()) {}

    void Listen(Event& event, std::string name) {
        event.AddListener([this, name] { heard.push_back({name, Time::time() - start_}); });
    }
    double Now() const { return Time::time() - start_; }

    std::vector<Heard> heard;

private:
    double start_;
};

} // namespace story_test
