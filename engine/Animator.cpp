/*
 * Plays named states by keeping a current name and a time in seconds, looking the state up by name
 * whenever it is needed. Play, Rebind and the transitions in Update all go through Enter, which
 * records the state and poses the object at once. Update checks the bool transition first, then
 * advances time, poses, and hands over to the next state at the end.
 */
#include "engine/Animator.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void Animator::AddState(AnimationState state) {
    if (defaultState_.empty()) defaultState_ = state.name;
    states_.push_back(std::move(state));
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

const AnimationState* Animator::Find(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Awake() {
    // A state already started by Play is kept. The default set here is neither recorded in the
    // history nor posed until Update runs.
    if (current_.empty() && !defaultState_.empty()) {
        current_ = defaultState_;
        time_ = 0;
    }
}

void Animator::Enter(const std::string& name, float seconds) {
    current_ = name;
    time_ = seconds;
    history_.push_back(name);
    Apply();
}

void Animator::Play(const std::string& name, float normalizedTime) {
    const AnimationState* state = Find(name);
    if (!state) {
        Debug::LogWarning("Animator on " + gameObject().name + ": no state " + name);
        return;
    }
    // The fraction becomes seconds: 0.5 of a 0.8 second state starts at 0.4.
    Enter(name, normalizedTime * state->length);
}

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Rebind() {
    bools_.clear();
    if (!defaultState_.empty()) Enter(defaultState_, 0);
}

float Animator::normalizedTime() const {
    const AnimationState* s = Find(current_);
    // An unknown state or one of zero length reads as 1, which also avoids dividing by zero.
    return s && s->length > 0 ? time_ / s->length : 1.0f;
}

bool Animator::finished() const {
    const AnimationState* s = Find(current_);
    return s && !s->loop && time_ >= s->length;
}

void Animator::Apply() {
    const AnimationState* s = Find(current_);
    if (!s || !s->apply) return;
    // A looping state of 1 second at time 2.3 is posed at 0.3; a non-looping one holds its last
    // pose.
    float t = s->loop && s->length > 0 ? Mathf::Repeat(time_, s->length) : std::min(time_, s->length);
    s->apply(gameObject(), t);
}

void Animator::Update() {
    const AnimationState* s = Find(current_);
    if (!s) return;
    if (!s->whenBool.empty() && GetBool(s->whenBool) && Find(s->toWhenBool)) {
        Enter(s->toWhenBool, 0);
        return;
    }
    // Remembering this makes the hand-over happen on the frame that crosses the end, such as 0.79
    // to 0.81 for a length of 0.8. A state entered at its end stays there.
    const bool wasFinished = !s->loop && time_ >= s->length;
    time_ += Time::deltaTime() * speed;
    Apply();
    // The next state starts at 0, so time run past the end is not carried over. The pointer s is
    // still read after Apply, so an apply function must not add states.
    if (!s->loop && !wasFinished && time_ >= s->length && !s->next.empty() && Find(s->next)) Enter(s->next, 0);
}

}  // namespace engine
