/*
 * Runs the one live Runtime: it advances frames, moves components through Awake, OnEnable, Start,
 * updates and OnDestroy, and swaps scenes. Tick fixes the order of the work in a frame. Destroys,
 * scene loads and messages requested in game code are queued and carried out near the end of the
 * frame, after the update passes. The component list is shared by these steps: destruction leaves
 * null slots in it, which loops skip and Compact later closes. Ref is used wherever a callback
 * might delete what a loop is about to visit.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 5;
constexpr int kMaxStartPasses = 16;  // Starts that make components that make components ...

// Every object of the subtree rooted at `root`, parents before children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly) {
    // With activeOnly, an inactive object cuts off its whole branch, even children that are
    // themselves set active.
    if (activeOnly && !root.activeSelf()) return;
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out, activeOnly);
}

std::vector<Component*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<Component*> out;
    for (GameObject* go : objects)
        for (const auto& c : go->components()) out.push_back(c.get());
    return out;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : scheduler_(std::make_unique<detail::Scheduler>()) {
    if (gCurrent) {
        std::fputs("engine: a second Runtime was started while one runs\n", stderr);
        std::abort();
    }
    // Set before the resets run, so they can already reach Runtime::Current(). Seeding comes last,
    // so random numbers drawn by a reset cannot shift the seeded sequence.
    gCurrent = this;
    ResetProcessState();
    Random::Seed(options.seed);
}

Runtime::~Runtime() {
    stopping_ = true;
    // Objects first (their OnDestroy may still use systems), then the rest.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        // OnDestroy may create new objects, so the roots are gathered afresh in each pass. They
        // are held as Refs because destroying one root may delete another. Objects still left
        // after eight passes are deleted below without an OnDestroy call.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* go : objects_)
            if (!go->transform().parent()) roots.emplace_back(go);
        for (auto& root : roots)
            if (root) DestroyNow(*root);
    }
    for (GameObject* go : std::vector<GameObject*>(objects_)) delete go;  // made during teardown
    objects_.clear();
    scheduler_->Clear();
    systemsByType_.clear();
    systems_.clear();
    // Cleared last, so that OnDestroy and the destructors of systems can still call Current().
    gCurrent = nullptr;
}

Runtime& Runtime::Current() {
    if (!gCurrent) {
        std::fputs("engine: no Runtime is running\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::HasCurrent() { return gCurrent != nullptr; }

// ---- frame ----------------------------------------------------------------

template <class Fn>
void Runtime::ForEachLive(Fn&& fn) {
    // Components added during the pass wait for the next frame.
    const size_t count = components_.size();
    // Walks by index because a callback may append to components_ and reallocate it. The flags are
    // read just before each call, so a component disabled by an earlier one in the same pass is
    // skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_ && !c->destroyRequested_) fn(*c);
    }
}

void Runtime::Tick(float dt) {
    // The counter is atomic because PostMessage also reads it, under a lock this line does not
    // take.
    frameCount_.fetch_add(1, std::memory_order_relaxed);
    deltaTime_ = dt;
    time_ += dt;

    scheduler_->StepFrameStart(frameCount());
    for (auto& s : systems_) s->PollInput();
    RunStarts();
    StepPhysics(dt);
    ForEachLive([](Component& c) { c.Update(); });
    ForEachLive([](Component& c) { c.LateUpdate(); });
    scheduler_->Step(time_, frameCount());
    // Messages go out before the destroys, so an object that a handler destroys is gone in the
    // same frame. The scene change follows, and Compact comes after both because both can leave
    // null slots.
    DeliverMessages();
    FlushDestroys();
    if (!pendingScene_.empty()) {
        // Taken out before loading, so a LoadScene call made while the new scene is built is kept
        // for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    Compact();
    for (auto& s : systems_) s->EndFrame();
    for (auto& s : systems_) s->Draw();
}

void Runtime::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void Runtime::RunSeconds(double seconds, float dt) {
    // Half a frame of slack keeps rounding in the summed time from adding an extra tick. From time
    // 0, one second at dt 0.1 ends at 0.95: the tenth tick starts near 0.9, and none starts near
    // 1.0. dt must be above zero for the loop to end.
    const double end = time_ + seconds - dt * 0.5;
    while (time_ < end) Tick(dt);
}

void Runtime::StepPhysics(float dt) {
    // Time left over carries into later frames. If fixedDeltaTime is 0.02, a dt of 0.05 gives two
    // steps and keeps 0.01; a dt of 0.2 gives five steps and drops the other 0.1. The small
    // tolerance lets a step run when rounding leaves the sum just short.
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ >= Time::fixedDeltaTime - 1e-7) {
        if (steps == kMaxPhysicsStepsPerFrame) {  // too far behind: drop the rest
            physicsAccumulator_ = 0;
            break;
        }
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime);
        physicsAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // Runs once per frame, also when no fixed step was due.
    for (auto& s : systems_) s->AfterPhysics();
}

void Runtime::RunStarts() {
    // A Start may make objects (the board restores its heap): they start in
    // this pass too, so nothing takes part in the physics step unstarted.
    for (int pass = 0; !startQueue_.empty(); ++pass) {
        if (pass == kMaxStartPasses) {
            Debug::LogError("engine: Start keeps making new components; the rest start next frame");
            return;
        }
        // Swapped out so that components queued by a Start land in a fresh startQueue_ and are
        // taken by the next pass, not added to the vector being walked.
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        for (Component* c : queue) {
            if (!c) continue;
            // Cleared before the checks: a component that was disabled before its Start is dropped
            // here, and its next EnableComponent must be able to queue it again.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || c->destroyRequested_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Closes the null slots in place, keeping the order of the rest. Each survivor's runtimeIndex_
// must follow it, since destruction uses that index to clear the slot: in [A, null, B], B moves
// from 2 to 1. It must not run inside a ForEachLive pass, whose positions would shift.
void Runtime::Compact() {
    if (!componentsDirty_) return;
    size_t w = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->runtimeIndex_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
    componentsDirty_ = false;
}

// ---- lifecycle --------------------------------------------------------------

void Runtime::AddObject(GameObject* go) {
    go->scene_ = activeScene_;
    objects_.push_back(go);
}

void Runtime::AddComponent(Component* c) {
    c->runtimeIndex_ = components_.size();
    components_.push_back(c);
}

// Inside a BuildScope, Awake waits until the outermost scope closes. On an inactive object nothing
// happens yet; HierarchyActivated wakes the component later.
void Runtime::ComponentAttached(Component* c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy()) AwakeComponent(*c);
}

void Runtime::AwakeComponent(Component& c) {
    c.awoken_ = true;
    c.Awake();
    // Checked again after Awake, which may have disabled or destroyed the component or deactivated
    // its object. If Awake already led to OnEnable, the live_ test in EnableComponent prevents a
    // second call.
    if (c.enabled_ && !c.destroyRequested_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.OnEnable();
    QueueStart(c);
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Runtime::QueueStart(Component& c) {
    // Start runs once in a component's life, and turning it off and on before then must not queue
    // it twice.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Runtime::HierarchyActivated(GameObject& root) {
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects, true);
    // Awake and OnEnable run game code that may delete or deactivate others in the list, so each
    // component is looked up through its Ref and its object tested again.
    std::vector<Ref<Component>> comps;
    for (Component* c : ComponentsOf(objects)) comps.emplace_back(c);
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
        if (!c->awoken_) {
            if (buildDepth_ > 0)
                pendingAwake_.push_back(c);
            else
                AwakeComponent(*c);
        } else if (c->enabled_) {
            EnableComponent(*c);
        }
    }
}

void Runtime::HierarchyDeactivated(GameObject& root) {
    std::vector<GameObject*> objects;
    // root itself is already inactive; its descendants that were active follow.
    objects.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), objects, true);
    std::vector<Ref<Component>> comps;
    for (Component* c : ComponentsOf(objects)) comps.emplace_back(c);
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        // Only StopAll is called here; CancelAll is reserved for destruction.
        scheduler_->StopAll(*c);
        DisableComponent(*c);
    }
}

Runtime::BuildScope::BuildScope() { ++Runtime::Current().buildDepth_; }

Runtime::BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Current();
    // Scopes nest, for instance when a scene builder instantiates templates. Only the outermost
    // one wakes the components, in the order they were attached, once the whole build is finished.
    if (--rt.buildDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(rt.pendingAwake_);
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& ref : refs) {
        Component* c = ref.get();
        // A component can be listed twice, once when attached and once when its object was
        // activated during the build; awoken_ makes the second entry a no-op. One whose object is
        // still inactive is left for HierarchyActivated.
        if (c && !c->awoken_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) rt.AwakeComponent(*c);
    }
}

// ---- destruction ------------------------------------------------------------

void Runtime::RequestDestroy(GameObject& go) {
    if (go.destroyRequested_) return;
    // Only the object is marked, so its components still get the remaining updates of this frame.
    // A component destroyed on its own is skipped by ForEachLive at once.
    go.destroyRequested_ = true;
    destroyQueue_.emplace_back(&go);
}

void Runtime::RequestDestroy(Component& c) {
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&c);
}

void Runtime::FlushDestroys() {
    for (auto& timed : timedDestroys_)
        if (timed.object && time_ >= timed.time) {
            RequestDestroy(*timed.object);
            timed.object.reset();
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });

    // OnDestroy may destroy more; keep going until nothing is left.
    for (int pass = 0; pass < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++pass) {
        // Each queue is swapped out before it is walked, because OnDestroy may add requests. An
        // object queued along with its parent may already have been deleted with it, and its Ref
        // then reads null. Requests left after 64 passes wait for the next flush.
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& c : comps)
            if (c) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& go : objects)
            if (go) DestroyNow(*go);
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    c.destroyRequested_ = true;
    // OnDisable comes before OnDestroy, and OnDestroy is called only on a component that has had
    // its Awake.
    DisableComponent(c);
    scheduler_->StopAll(c);
    scheduler_->CancelAll(c);
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    // Entries are nulled, not erased, so the queue keeps its order and length; RunStarts skips
    // nulls.
    if (c.startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &c, static_cast<Component*>(nullptr));
    components_[c.runtimeIndex_] = nullptr;
    componentsDirty_ = true;
    auto& owned = c.gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owned.end()) owned.erase(it);  // deletes c
}

// Works in three rounds: disable every component, call OnDestroy on each, then delete. Nothing in
// the subtree is deleted until the OnDestroy calls are done, so this step leaves siblings and
// children in place for them to look at.
void Runtime::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree, false);
    for (GameObject* go : subtree) go->destroyRequested_ = true;
    const bool wasActive = root.activeInHierarchy();

    std::vector<Ref<Component>> comps;
    for (Component* c : ComponentsOf(subtree)) comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.get()) {
            c->destroyRequested_ = true;
            scheduler_->StopAll(*c);
            scheduler_->CancelAll(*c);
            if (wasActive) DisableComponent(*c);
        }
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }

    // OnDestroy may have parented new objects here; take the subtree afresh.
    // Children go first; each Transform unlinks itself from its parent.
    subtree.clear();
    CollectSubtree(root, subtree, false);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (const auto& c : go->components_) {
            scheduler_->StopAll(*c);
            scheduler_->CancelAll(*c);
            if (c->startQueued_)
                std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
            std::replace(pendingAwake_.begin(), pendingAwake_.end(), c.get(), static_cast<Component*>(nullptr));
            // Each slot is emptied before the delete, so ForEachLive and Compact never meet a
            // freed component.
            components_[c->runtimeIndex_] = nullptr;
        }
        componentsDirty_ = true;
        objects_.erase(std::find(objects_.begin(), objects_.end(), go));
        delete go;
    }
}

// ---- scenes -------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place in the order.
    if (!scenes_.count(name)) sceneOrder_.push_back(name);
    scenes_[name] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

// The last call in a frame wins; the change itself happens near the end of Tick.
void Runtime::LoadScene(const std::string& name) { pendingScene_ = name; }

void Runtime::UnloadScene() {
    std::vector<Ref<GameObject>> roots;
    // Only roots are tested, so a child lives or dies with its root, whatever scene it was made
    // in.
    for (GameObject* go : objects_)
        if (!go->transform().parent() && go->scene_ != "DontDestroyOnLoad") roots.emplace_back(go);
    for (auto& root : roots)
        if (root) DestroyNow(*root);
    // Carries out destroys that OnDestroy requested during the unload, before a new scene is
    // built.
    FlushDestroys();
}

void Runtime::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Debug::LogError("LoadScene: no scene named " + name);
        return;
    }
    // An unknown name has returned by now, leaving the current scene as it was. The old scene goes
    // first, and activeScene_ changes before the builder runs because AddObject stamps it on each
    // new object. Awake calls follow when scope ends.
    UnloadScene();
    activeScene_ = name;
    BuildScope scope;
    it->second();
}

// ---- focus and messages ----------------------------------------------------------

void Runtime::SetApplicationFocus(bool hasFocus) {
    // Goes through ForEachLive, so a component that has not had its Start yet is not told.
    ForEachLive([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::SetApplicationPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::PostMessage(std::string objectName, std::string method, std::string payload) {
    std::lock_guard lock(messageMutex_);
    messages_.push_back({std::move(objectName), std::move(method), std::move(payload), frameCount()});
}

void Runtime::DeliverMessages() {
    std::vector<PendingMessage> due;
    {
        std::lock_guard lock(messageMutex_);
        const int64_t frame = frameCount();
        // Only messages from earlier frames are due: one posted during frame 5 is delivered in
        // frame 6. The stable partition keeps them in posting order.
        auto split = std::stable_partition(messages_.begin(), messages_.end(),
                                           [&](const PendingMessage& m) { return m.postedFrame < frame; });
        due.assign(std::make_move_iterator(messages_.begin()), std::make_move_iterator(split));
        messages_.erase(messages_.begin(), split);
    }
    // The lock is released by now, so handlers can post messages themselves.
    for (const PendingMessage& m : due) {
        GameObject* target = GameObject::Find(m.objectName);
        if (!target) {
            Debug::LogWarning("SendMessage " + m.method + ": no active object named " + m.objectName);
            continue;
        }
        // Handlers are copied first, because running one may change the target's components or
        // their handler lists.
        std::vector<std::function<void(const std::string&)>> handlers;
        for (const auto& c : target->components())
            for (const auto& [method, handler] : c->messageHandlers_)
                if (method == m.method) handlers.push_back(handler);
        if (handlers.empty()) Debug::LogWarning("SendMessage: " + m.objectName + " has no receiver for " + m.method);
        for (auto& h : handlers) h(m.payload);
    }
}

void SendMessage(const std::string& objectName, const std::string& method, const std::string& payload) {
    Runtime::Current().PostMessage(objectName, method, payload);
}

// ---- templates and time ------------------------------------------------------------

GameObject* Instantiate(const Template& t, Transform* parent) {
    if (!t) return nullptr;
    // Keeps Awake back until the function returns, so components wake with their parent already
    // set. Within a larger build they wait for that one to finish.
    Runtime::BuildScope scope;
    GameObject* go = t.build();
    if (go && parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* Instantiate(const Template& t, Transform* parent, Vector3 position, Quaternion rotation) {
    if (!t) return nullptr;
    Runtime::BuildScope scope;
    GameObject* go = t.build();
    if (!go) return nullptr;
    if (parent) go->transform().SetParent(parent, false);
    // Applied after parenting and before the scope closes, so Awake already sees the requested
    // position and rotation.
    go->transform().SetPositionAndRotation(position, rotation);
    return go;
}

namespace Time {
double time() { return Runtime::Current().time(); }
float deltaTime() { return Runtime::Current().deltaTime(); }
int64_t frameCount() { return Runtime::Current().frameCount(); }
}  // namespace Time

}  // namespace engine
