#pragma once
// Registers the audio model's types and the clip lookup used by scene files.
// Each type's fields and operations sit in its own Reflect; this list only fixes the order.

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
