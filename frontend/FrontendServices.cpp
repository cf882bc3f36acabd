/*
 * Adds the two drawing services to the given engine, TyreMarks before DustTrail.
 */
#include "frontend/FrontendServices.h"

#include "engine/core/Engine.h"
#include "frontend/render/DustTrail.h"
#include "frontend/render/TyreMarks.h"

void FrontendServices::Install(Engine& engine) {
    engine.AddService<TyreMarks>();
    engine.AddService<DustTrail>();
}
