/*
 * Forwards a component's requests to the current runtime and its scheduler, passing the component
 * itself as the owner so that its sequences and delayed calls can be stopped together. Enabled
 * state is kept here, and the runtime is told only when a change takes effect.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a change made before waking or on an inactive object is kept,
    // but the runtime is not called for it.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    Runtime& rt = Runtime::Current();
    if (value)
        rt.EnableComponent(*this);
    else
        rt.DisableComponent(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // Refusal yields an empty handle, which StopSequence ignores.
    if (!gameObject_->activeInHierarchy() || destroyed_) {
        Debug::LogWarning("A sequence cannot start on the inactive object " + gameObject_->name);
        return {};
    }
    return Runtime::Current().scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (handle) Runtime::Current().scheduler().Stop(handle.id);
}

void Component::StopAllSequences() { Runtime::Current().scheduler().StopAll(*this); }

InvokeHandle Component::Invoke(float seconds, std::function<void()> fn) {
    // Unlike StartSequence, this accepts an inactive object.
    return Runtime::Current().scheduler().AddDelayedCall(*this, seconds, std::move(fn));
}

void Component::CancelInvoke(InvokeHandle handle) { Runtime::Current().scheduler().Cancel(handle); }

void Component::CancelInvoke() { Runtime::Current().scheduler().CancelAll(*this); }

bool Component::IsInvoking() const { return Runtime::Current().scheduler().HasDelayedCalls(*this); }

void Component::OnMessage(std::string method, std::function<void(const std::string&)> handler) {
    messageHandlers_.emplace_back(std::move(method), std::move(handler));
}

}  // namespace engine
