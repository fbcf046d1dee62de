// An animation controller with named states. A state lasts `length` seconds
// (looping or not), may move its object while it plays (`apply`, given the
// seconds since the state began) and may hand over to `next` when it ends or
// when a bool parameter takes a value. Every Play is recorded, so tests can
// read what played without drawing anything.
//
//   auto* anim = go->AddComponent<Animator>();
//   anim->AddState({.name = "GetReward", .length = 0.8f, .apply = PopScale});
//   anim->Play("GetReward");
//   anim->Rebind();   // back to the default state, parameters cleared
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    // Poses the object at `seconds` into the state; may be empty.
    std::function<void(GameObject&, float seconds)> apply;
    std::string next;  // state entered when a non-looping state ends; empty stays
    // Entered while playing this state when bool parameter `whenBool` is true.
    std::string whenBool;
    std::string toWhenBool;
};

class Animator : public Component {
public:
    float speed = 1.0f;

    void AddState(AnimationState state);
    bool HasState(const std::string& name) const;
    // The first state added is the default unless set.
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    // Starts a state from normalizedTime (0 = its beginning). Unknown names
    // are logged and ignored. Plays are honoured while disabled, but time only
    // runs while the animator is enabled and active.
    void Play(const std::string& name, float normalizedTime = 0.0f);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Back to the default state at its start; parameters cleared.
    void Rebind();

    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    float stateTime() const { return time_; }  // seconds into the current state
    float normalizedTime() const;              // 0..1 (grows past 1 for loops)
    // A non-looping state that has reached its end.
    bool finished() const;
    // Every state played, in order (Play, Rebind and transitions).
    const std::vector<std::string>& history() const { return history_; }

    void Awake() override;
    void Update() override;

private:
    const AnimationState* Find(const std::string& name) const;
    void Enter(const std::string& name, float seconds);
    void Apply();

    std::vector<AnimationState> states_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0;
    std::map<std::string, bool> bools_;
    std::vector<std::string> history_;
};

}  // namespace engine
