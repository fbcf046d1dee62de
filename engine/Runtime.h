// One run of the game process. Starting a Runtime resets every process-wide
// (static) member registered with engine::ProcessReset and seeds the engine
// random generator; stopping it destroys every object. One runtime exists at a
// time; tests start one per test, a "restart" stops one and starts another
// over the same settings.
//
//   engine::Runtime runtime({.seed = 7});
//   runtime.RegisterScene("Main", BuildMainScene);
//   runtime.LoadSceneNow("Main");
//   for (int i = 0; i < 600; ++i) runtime.Tick(1.0f / 60);
//
// Frame order in Tick(dt): sequences waiting for the frame's start → input →
// Start of new components (also of those their Starts make) → fixed physics
// steps (FixedUpdate before each) → trigger and collision callbacks → Update →
// LateUpdate → timed sequences and delayed calls → named messages → destroys
// and scene load → the end of the frame (the settings store's commit) → draw.
// So a component starts before it takes part in any physics step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Component;
class Transform;
struct Template;

namespace detail {
class Scheduler;
}

struct RuntimeOptions {
    uint64_t seed = 1;
};

// A part of the frame that is not a component: input, physics, the store's
// commit, drawing.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterPhysics() {}  // deliver trigger and collision callbacks
    // Once everything of the frame has run, before it is drawn: the frame's
    // writes are committed here (platform::FrameCommit).
    virtual void EndFrame() {}
    virtual void Draw() {}
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of dt seconds of game time.
    void Tick(float dt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    void RunSeconds(double seconds, float dt = 1.0f / 60.0f);

    // Scenes are builders registered by name; building happens with Awake
    // deferred until the whole scene exists.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Scene names in the order they were first registered: a scene's build index.
    const std::vector<std::string>& sceneOrder() const { return sceneOrder_; }
    void LoadScene(const std::string& name);     // at the end of this frame
    void LoadSceneNow(const std::string& name);  // at once (start-up, tests)
    const std::string& activeScene() const { return activeScene_; }

    // Systems, at most one per type.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        systemsByType_[typeid(T)] = raw;
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    int64_t frameCount() const { return frameCount_.load(std::memory_order_relaxed); }

    // Focus and pause changes reported by the platform, dispatched at once.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

    // Every live object (including inactive ones), in creation order.
    const std::vector<GameObject*>& AllObjects() const { return objects_; }

    // While a BuildScope lives, new components wait with Awake until the
    // outermost scope closes (templates and scene builders use it).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Named messages: queued from any thread, delivered on the main thread in
    // the message phase of the next frame.
    void PostMessage(std::string objectName, std::string method, std::string payload);

    detail::Scheduler& scheduler() { return *scheduler_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    struct PendingMessage {
        std::string objectName, method, payload;
        int64_t postedFrame;
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double time;
    };

    void AddObject(GameObject* go);
    void AddComponent(Component* c);
    void ComponentAttached(Component* c);
    // Lifecycle walk for a subtree that became active or inactive.
    void HierarchyActivated(GameObject& root);
    void HierarchyDeactivated(GameObject& root);
    void AwakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void RequestDestroy(GameObject& go);
    void RequestDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void FlushDestroys();
    void DeliverMessages();
    void RunStarts();
    void StepPhysics(float dt);
    void BuildScene(const std::string& name);
    void UnloadScene();
    void Compact();
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;  // creation order; null where deleted
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;  // added while building
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    bool componentsDirty_ = false;
    int buildDepth_ = 0;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::vector<std::string> sceneOrder_;
    std::string activeScene_;
    std::string pendingScene_;

    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::unordered_map<std::type_index, RuntimeSystem*> systemsByType_;

    std::mutex messageMutex_;
    std::vector<PendingMessage> messages_;

    std::unique_ptr<detail::Scheduler> scheduler_;
    double time_ = 0;
    float deltaTime_ = 0;
    std::atomic<int64_t> frameCount_{0};
    double physicsAccumulator_ = 0;
    bool stopping_ = false;
};

// Queues a named message to the first active object called objectName; every
// handler that one of its components registered for `method` receives payload.
void SendMessage(const std::string& objectName, const std::string& method, const std::string& payload);

}  // namespace engine
