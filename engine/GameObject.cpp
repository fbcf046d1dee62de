/*
 * Creates, finds and removes game objects, and reports changes in their activity to the runtime
 * that keeps them. Active state and scene depend on the parent chain: an object is active only if
 * it and all its ancestors are, and its scene is the one stored on its root. Destruction is only
 * requested here; the runtime carries it out.
 */
#include "engine/GameObject.h"

#include "engine/Runtime.h"

namespace engine {

namespace {
constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    Runtime::Current().AddObject(go);
    // The object is registered first, so it is already known to the runtime when it gets its
    // parent.
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

const std::string& GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Activity in the hierarchy is compared before and after the change, because the own flag may
    // not matter: switching on a child of an inactive parent stores the flag but notifies nobody.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    const bool isActive = activeInHierarchy();
    if (wasActive && !isActive)
        Runtime::Current().HierarchyDeactivated(*this);
    else if (!wasActive && isActive)
        Runtime::Current().HierarchyActivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before the runtime sees the component, since transform() and the
    // active checks dereference it without a null test.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime::Current().AddComponent(c);
    Runtime::Current().ComponentAttached(c);
}

GameObject* GameObject::Find(std::string_view name) {
    // With duplicate names the first active object in the runtime's order wins.
    for (GameObject* go : Runtime::Current().AllObjects())
        if (go->name == name && go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Runtime::Current().AllObjects())
        if (go->tag == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Runtime::Current().AllObjects())
        if (go->tag == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    Runtime& rt = Runtime::Current();
    // The delay becomes an absolute game time: at time 10, a delay of 2 is due at 12. Zero or
    // negative delays request destruction immediately.
    if (delaySeconds > 0)
        rt.timedDestroys_.push_back({Ref<GameObject>(object), rt.time() + delaySeconds});
    else
        rt.RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().RequestDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    // Marks the root because scene() reads only the root's value, so the whole tree is covered,
    // including siblings of the given object.
    if (object) object->transform().root()->gameObject().scene_ = kDontDestroyOnLoad;
}

}  // namespace engine
