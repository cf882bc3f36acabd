#pragma once
// TypeHeadCache: the component a script path's type head (`Type.member...`) found, kept for a
// check that repeats every frame (wait-until active). Searching every active object for the first
// component of a type takes most of such a check, so the one found is kept while it is alive, its
// object stays active and the engine and its active scene are the ones it was found in; otherwise
// (and while none is found) the scene is searched again. Members after the head are read afresh.

#include "engine/core/Ref.h"

class Engine;
class Object;
class Scene;
struct TypeInfo;

class TypeHeadCache {
public:
    /// The first component of `type` on an active object, as ObjectPath::FindFirstOfType.
    Object* Find(Engine& engine, const TypeInfo& type);

private:
    const TypeInfo* type_ = nullptr;
    const Engine* engine_ = nullptr;
    const Scene* scene_ = nullptr;
    Ref<Object> found_;
};
