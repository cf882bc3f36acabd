#pragma once
// TSP_WindController: the wind the vegetation sways in, written every frame to the global shader
// values "WindSpeed", "WorldFrequency" and "BendAmount".

#include "engine/core/Component.h"
#include "engine/render/WindSway.h"

class TypeRegistry;

class TSP_WindController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    float speed = 2.41f;
    float worldFrequency = 0.047f;
    float bendAmount = 0.047f;

    // The names the vegetation (WindSway) reads.
    static constexpr const char* kWindSpeed = WindSway::kWindSpeed;
    static constexpr const char* kWorldFrequency = WindSway::kWorldFrequency;
    static constexpr const char* kBendAmount = WindSway::kBendAmount;

protected:
    void Update() override;
};
