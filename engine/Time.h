// Game time of the running engine::Runtime. Headless runs advance it by the
// dt passed to Runtime::Tick, so simulated time behaves like real time.
#pragma once

#include <cstdint>

namespace engine {

namespace Time {
inline constexpr float fixedDeltaTime = 1.0f / 60.0f;  // seconds per physics step
double time();          // seconds since the runtime started, at the start of this frame
float deltaTime();      // seconds since the previous frame
int64_t frameCount();   // frames begun so far; the first frame is 1
}  // namespace Time

}  // namespace engine
