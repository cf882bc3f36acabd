#pragma once
// GameManager: the story mode's level manager. For now it only holds the car the garage chose
// for the story missions and drift races; the level flow arrives with the story manager. The
// chosen car lives in a static, so it crosses the load into the gameplay scene, and every fresh
// engine starts again from car 0.

#include "engine/core/Component.h"

class TypeRegistry;

class GameManager : public Component {
public:
    // Defined beside the reset of carselected, so registering this type links that reset too.
    static void Reflect(TypeRegistry& registry);

    /// The garage's chosen car index; written by the garage, read when a story level places the car.
    static inline int carselected = 0;
};
