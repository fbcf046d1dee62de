// The one component of type T that serves the whole run: made on first use
// on a scene object of its own that survives scene loads, and made again
// after that object has been destroyed (a runtime that stopped destroys it).
//
//   WindfallSDK* WindfallSDK::Instance() { return engine::PersistentInstance<WindfallSDK>("WindfallSDK"); }
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

template <class T>
T* PersistentInstance(const char* objectName) {
    static Ref<T> instance;
    if (!instance) {
        GameObject* object = GameObject::Create(objectName);
        DontDestroyOnLoad(object);
        instance = object->AddComponent<T>();
    }
    return instance.get();
}

}  // namespace engine
