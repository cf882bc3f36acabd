#pragma once
// Singleton<T>: the per-scene variant. Instance finds the first T on an active object in the
// loaded scenes and never creates one: with none around it logs an error and returns nullptr,
// so callers must test the result.

#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "game/shell/TypeNames.h"

#include <mutex>

namespace Varek::Utils {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* existing = _instance.Get()) {
            return existing;
        }
        (void)&resetStatics_;
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            _instance = FindObjectOfType<T>();
            if (!_instance) {
                Log::Error("Singleton", "Singleton<" + FullTypeName(typeid(T)) +
                                            "> instance not found in the scene; no instance of it exists.");
            }
        }
        return _instance.Get();
    }

protected:
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
    }

private:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline StaticState::Registration resetStatics_{[] { _instance.Reset(); }};
};

} // namespace Varek::Utils
