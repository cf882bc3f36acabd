/*
 * Copies three wind settings into global shader values on each Update, so a field changed while
 * running takes effect at the next one.
 */
#include "game/story/TSP_WindController.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Shader.h"

void TSP_WindController::Update() {
    // The values are shared globally: with two enabled controllers, the one updated last decides
    // the wind.
    Shader::SetGlobalFloat(kWindSpeed, speed);
    Shader::SetGlobalFloat(kWorldFrequency, worldFrequency);
    Shader::SetGlobalFloat(kBendAmount, bendAmount);
}

void TSP_WindController::Reflect(TypeRegistry& registry) {
    registry.Add<TSP_WindController>("TSP_WindController")
        .Field("speed", &TSP_WindController::speed)
        .Field("worldFrequency", &TSP_WindController::worldFrequency)
        .Field("bendAmount", &TSP_WindController::bendAmount);
}
