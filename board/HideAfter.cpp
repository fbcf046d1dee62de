/*
 * Start begins one sequence that waits, then destroys the whole object.
 */
#include "board/HideAfter.h"

#include "engine/GameObject.h"

void HideAfter::Start() { StartSequence(WaitAndDestroy()); }

engine::Sequence HideAfter::WaitAndDestroy() {
    co_await engine::Wait(hideAfterTime);
    engine::Destroy(&gameObject());
}
