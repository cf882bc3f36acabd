#pragma once
// Registers the audio model's types and the clip lookup used by scene files.

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
