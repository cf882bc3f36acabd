#pragma once
// Registers the story mode's components: the level manager, the activities and the level pieces.

class TypeRegistry;

void RegisterStoryTypes(TypeRegistry& registry);
