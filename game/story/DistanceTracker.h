#pragma once
// DistanceTracker: the standing of a story race. Every frame it measures how far the player's
// car (publicCars[0]) and the opponent (publicCars[1]) are from the current goal, logs the three
// distances and writes "Your Status / Opponent / message" to its label: the nearer car is ahead,
// equal distances read as lagging. Bindings switch the goal to one of six markers.
// Distances are logged in the shortest text that reads back as the same float ("40", "55.25").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class TypeRegistry;

class DistanceTracker : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// The current goal.
    Ref<Transform> endingPoint;
    /// Goal markers that changeendingpoint1..6 switch to.
    Ref<Transform> p1;
    Ref<Transform> p2;
    Ref<Transform> p3;
    Ref<Transform> p4;
    Ref<Transform> p5;
    Ref<Transform> p6;
    /// Element 0 is the player's car ("Car 1"), element 1 the opponent ("Car 2").
    std::vector<Ref<Transform>> publicCars;
    /// The standing display.
    Ref<Text> carPositionText;

    void changeendingpoint1() { endingPoint = p1; }
    void changeendingpoint2() { endingPoint = p2; }
    void changeendingpoint3() { endingPoint = p3; }
    void changeendingpoint4() { endingPoint = p4; }
    void changeendingpoint5() { endingPoint = p5; }
    void changeendingpoint6() { endingPoint = p6; }

    /// The label's text for the two distances to the goal.
    static void WriteStanding(float d1, float d2, std::string& out);

protected:
    void Update() override;

private:
    void LogDistance(const char* what, float distance);
    /// A missing goal or car skips the frame; it is reported once until the scene is whole again.
    bool Whole();

    std::string line_;     // reused every frame
    std::string standing_; // reused every frame
    bool reportedMissing_ = false;
};
