/*
 * Sets hasLoading on every wake, after testing it, so only the first wake schedules the delayed
 * hide.
 */
#include "shell/Loading.h"

#include "engine/GameObject.h"
#include "engine/ProcessReset.h"

bool Loading::hasLoading = false;

namespace {
engine::ProcessReset resetLoading([] { Loading::hasLoading = false; });
}

void Loading::Awake() {
    if (hasLoading)
        gameObject().SetActive(false);
    else
        Invoke(kCoverSeconds, [this] { gameObject().SetActive(false); });
    hasLoading = true;
}
