/*
 * Runs a timed exit as one sequence from Start; the second wait gives the Animator time to act on
 * the flag.
 */
#include "board/RemoveAfter.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void RemoveAfter::Start() { StartSequence(HideAndRemove()); }

engine::Sequence RemoveAfter::HideAndRemove() {
    co_await engine::Wait(removeAfterTime);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("hide", true);
    co_await engine::Wait(removeAfterTime);
    engine::Destroy(&gameObject());
}
