#pragma once
// Registers the cutscene and dialogue components.

class TypeRegistry;

void RegisterCutsceneTypes(TypeRegistry& registry);
