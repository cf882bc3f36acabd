#pragma once
// Registers the timeline player's types and the timeline lookup used by scene files.

class TypeRegistry;

void RegisterTimelineTypes(TypeRegistry& registry);
