/*
 * Installs the controller library's asset lookup, then lets Animator and CharacterFigure reflect
 * themselves into the registry.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/CharacterFigure.h"

void RegisterAnimTypes(TypeRegistry& registry) {
    AnimatorControllerLibrary::InstallAssetLookup();
    Animator::Reflect(registry);
    CharacterFigure::Reflect(registry);
}
