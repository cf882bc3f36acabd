/*
 * Installs the clip lookup first, then registers the listener's and the source's types in turn.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

void RegisterAudioTypes(TypeRegistry& registry) {
    AudioClipLibrary::InstallAssetLookup();
    AudioListener::Reflect(registry);
    AudioSource::Reflect(registry);
}
