#pragma once
// Registers the story mode's components: the level manager and the activities.

class TypeRegistry;

void RegisterStoryTypes(TypeRegistry& registry);
