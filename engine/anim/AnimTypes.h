#pragma once
// Registers the animator's types and the controller lookup used by scene files.

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);
