// A behaviour attached to a game object. Derive, override the lifecycle hooks
// you need, and add it with gameObject.AddComponent<T>().
//
// Lifecycle, per component:
//   Awake      once, when its object is first active (after the whole tree of a
//              scene or template has been built, so inspector values are set)
//   OnEnable   after Awake and whenever it becomes enabled and active again
//   Start      once, at the start of the frame after it was made (or of the
//              same frame, when another Start made it), before it takes part
//              in any physics step and before its first Update
//   Update / LateUpdate   every frame while enabled and active
//   FixedUpdate           before every fixed physics step
//   OnDisable  when it is disabled or its object deactivated or destroyed
//   OnDestroy  when its object is destroyed (only if it ever woke)
//
// Timed sequences (coroutines) and delayed calls belong to the component that
// started them. Sequences stop when its object is deactivated or destroyed;
// delayed calls survive deactivation and die with the component.
//
//   StartSequence(BlinkTapHint());
//   Invoke(2.0f, [this] { Hide(); });
//   OnMessage("OnLaunchBack", [this](const std::string& payload) { ... });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;

// Handle of one delayed call; 0 is none.
using InvokeHandle = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Timed sequences: the sequence runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Delayed calls: fn runs once, `seconds` of game time from now (at the
    // earliest in the next frame).
    InvokeHandle Invoke(float seconds, std::function<void()> fn);
    void CancelInvoke(InvokeHandle handle);
    void CancelInvoke();  // all of this component's
    bool IsInvoking() const;

    // Named messages (engine::SendMessage) addressed to this object by method.
    void OnMessage(std::string method, std::function<void(const std::string&)> handler);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::SequenceTask;
    friend class detail::Scheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;            // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;       // OnDestroy has run
    size_t runtimeIndex_ = 0;      // slot in the runtime's component list
    std::vector<detail::SequenceTask*> sequences_;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> messageHandlers_;
};

}  // namespace engine
