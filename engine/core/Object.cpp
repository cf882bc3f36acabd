/*
 * Ties an object's life to its registry slot, taken in the constructor and released in the
 * destructor, and forwards destruction requests to the current engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

Object::~Object() {
    ObjectRegistry::Release(handle_);
}

void Object::MarkDestroyed() {
    // Only the first call bumps the generation; handle_ is updated with it.
    if (!destroyed_) {
        destroyed_ = true;
        ObjectRegistry::Invalidate(handle_);
    }
}

void Object::Destroy(Object& object) {
    Engine::Current().Destroy(object);
}
void Object::Destroy(Object& object, double delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}
void Object::Destroy(Object* object) {
    if (object != nullptr) {
        Engine::Current().Destroy(*object);
    }
}
void Object::DontDestroyOnLoad(Object& object) {
    Engine::Current().DontDestroyOnLoad(object);
}
