#pragma once
// Object: the base of everything a scene holds (game objects and components). It gives each one a
// registry handle, so Ref<T> can tell a live object from a destroyed one, and the deferred
// Destroy that the whole engine relies on.

#include "engine/core/ObjectRegistry.h"

#include <string>

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle Handle() const { return handle_; }
    /// True from the moment Destroy is called, although deletion waits for the end of the frame.
    bool IsDestroyed() const { return destroyed_; }
    virtual const std::string& Name() const = 0;

    /// Deferred destruction: the object reads as destroyed at once and is removed at the end of
    /// the frame (or after `delaySeconds` of scaled time).
    static void Destroy(Object& object);
    static void Destroy(Object& object, double delaySeconds);
    static void Destroy(Object* object);
    /// Keeps a root object (or a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object& object);

protected:
    Object();

private:
    friend class Engine;
    void MarkDestroyed();

    ObjectHandle handle_;
    bool destroyed_ = false;
};
