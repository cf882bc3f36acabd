/*
 * Compares two cars' distances to a goal once a frame and turns the result into log lines and a
 * label text. Update first makes sure that both cars and the goal exist, then measures, and only
 * after that looks for the label, so distances are logged even without one. WriteStanding is
 * static and works from the two distances alone, while the string members serve as buffers that
 * are cleared and refilled.
 */
#include "game/story/DistanceTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <iterator>

void DistanceTracker::Update() {
    // This size check has to come before Whole(), which reads elements 0 and 1 without checking
    // the length.
    if (publicCars.size() < 2) {
        Log::Warning("Story", "At least two public cars are required for distance tracking.");
        return;
    }
    if (!Whole()) {
        return;
    }
    const glm::vec3 goal = endingPoint->position();
    const glm::vec3 car1 = publicCars[0]->position();
    const glm::vec3 car2 = publicCars[1]->position();
    const float d1 = glm::distance(car1, goal);
    const float d2 = glm::distance(car2, goal);
    if (Log::IsWriting()) { // in a real run the log is off after the first frame: no formatting then
        LogDistance("Distance from Car 1 to ending point: ", d1);
        LogDistance("Distance from Car 2 to ending point: ", d2);
        LogDistance("Distance between Car 1 and Car 2: ", glm::distance(car1, car2));
    }

    Text* label = carPositionText.Get();
    if (label == nullptr) {
        return;
    }
    WriteStanding(d1, d2, standing_);
    // The comparison is with what the label shows, not with last frame's text: an unchanged
    // standing costs no SetText, and a text put there by something else is replaced on the next
    // frame.
    if (label->text() != standing_) {
        label->SetText(standing_);
    }
}

void DistanceTracker::WriteStanding(float d1, float d2, std::string& out) {
    const char* message = d1 < d2 ? "You are Ahead." : d2 < d1 ? "You are Behind." : "You are lagging!";
    // Equal distances give status 1 here although the message says lagging. With d1 = 40 and d2 =
    // 55.25 the text is status 1, opponent 2, "You are Ahead."
    const int status = d1 > d2 ? 2 : 1;
    const int opponent = d1 > d2 ? 1 : 2;
    out.clear();
    fmt::format_to(std::back_inserter(out), "Your Status: {}\nOpponent: {}\n{}", status, opponent, message);
}

void DistanceTracker::LogDistance(const char* what, float distance) {
    line_.clear();
    fmt::format_to(std::back_inserter(line_), "{}{}", what, distance);
    Log::Info("Story", line_);
}

bool DistanceTracker::Whole() {
    const bool whole = endingPoint && publicCars[0] && publicCars[1];
    if (!whole && !reportedMissing_) {
        Log::Warning("Story", "the race standing on " + gameObject().Name() +
                                  " has no goal or lost a car; it is not updated until both are back");
    }
    // Cleared as soon as nothing is missing, so a later loss is reported again.
    reportedMissing_ = !whole;
    return whole;
}

void DistanceTracker::Reflect(TypeRegistry& registry) {
    registry.Add<DistanceTracker>("DistanceTracker")
        .Field("endingPoint", &DistanceTracker::endingPoint)
        .Field("p1", &DistanceTracker::p1)
        .Field("p2", &DistanceTracker::p2)
        .Field("p3", &DistanceTracker::p3)
        .Field("p4", &DistanceTracker::p4)
        .Field("p5", &DistanceTracker::p5)
        .Field("p6", &DistanceTracker::p6)
        .Field("publicCars", &DistanceTracker::publicCars)
        .Field("carPositionText", &DistanceTracker::carPositionText)
        .Operation("changeendingpoint1", &DistanceTracker::changeendingpoint1)
        .Operation("changeendingpoint2", &DistanceTracker::changeendingpoint2)
        .Operation("changeendingpoint3", &DistanceTracker::changeendingpoint3)
        .Operation("changeendingpoint4", &DistanceTracker::changeendingpoint4)
        .Operation("changeendingpoint5", &DistanceTracker::changeendingpoint5)
        .Operation("changeendingpoint6", &DistanceTracker::changeendingpoint6);
}
