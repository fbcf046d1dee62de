// A scene object: name, tag, active flag, a Transform and components.
//
//   GameObject* go = GameObject::Create("adctrl");
//   auto* ctrl = go->AddComponent<AdCtrl>();
//   engine::Destroy(go);                  // at the end of the frame
//
// Objects belong to the running engine::Runtime; they are made with Create
// (or Instantiate from a Template) and removed with Destroy, never deleted
// directly. Find and FindWithTag see only active objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

struct Template;

class GameObject : public Object {
public:
    // Makes an empty, active object in the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool CompareTag(std::string_view t) const { return tag == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene the object belongs to ("DontDestroyOnLoad" once marked so).
    const std::string& scene() const;
    // Destroy has been called (the object still exists until the frame ends).
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object with this name, anywhere.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    explicit GameObject(std::string objectName);
    ~GameObject() override;

private:
    friend class Runtime;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    std::string scene_;
    size_t runtimeIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Removes the object (with its children) at the end of the frame, or at the
// end of the first frame `delaySeconds` of game time from now.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
// Removes one component at the end of the frame.
void Destroy(Component* component);
// The object's root survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// First component of type T on an active object (or any object).
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/Runtime.h"

template <class T>
T* engine::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : Runtime::Current().AllObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}
