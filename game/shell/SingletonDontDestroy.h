#pragma once
// SingletonDontDestroy<T>: gives a service component one instance for the whole run. The first T
// created in any scene becomes the instance and survives every scene load; copies in scenes
// loaded later remove their whole object. Instance finds one in the loaded scenes, or creates
// one (with an error line, as a scene should have held it), so it never returns none.
// A deriving class with its own Awake runs this base's Awake first.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "game/shell/TypeNames.h"

#include <mutex>

namespace Varek::Utils {

template <class T>
class SingletonDontDestroy : public Component {
public:
    static T& Instance() {
        if (T* existing = _instance.Get()) {
            return *existing;
        }
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            _instance = FindObjectOfType<T>();
            if (!_instance) {
                Log::Error("Singleton", "Singleton<" + FullTypeName(typeid(T)) +
                                            "> instance not found in the scene. Creating a new one.");
                GameObject& object = GameObject::Create(ShortTypeName(typeid(T)));
                object.AddComponent<T>(); // its Awake registers it and keeps it across loads
                if (!_instance) {
                    _instance = object.GetComponent<T>();
                }
            }
        }
        return *_instance.Get();
    }

    /// True when a live instance is registered (no search, no creation).
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    void Awake() override {
        (void)&resetStatics_;
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            Object::Destroy(gameObject());
            return;
        }
        _instance = self;
        Object::DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
    }

    /// A duplicate removed by Awake has its object destroyed; deriving classes stop there.
    bool IsDuplicate() const { return _instance.Get() != static_cast<const T*>(this); }

private:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline StaticState::Registration resetStatics_{[] { _instance.Reset(); }};
};

} // namespace Varek::Utils
