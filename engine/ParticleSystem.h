// A burst or stream of small sprites (sparkles, coin showers). Headless runs
// keep only its state; the renderer draws live particles when attached.
//
//   sparkle->Play();   // restarts; playing for `duration` seconds unless looping
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1.0f;  // seconds
    bool loop = false;
    bool playOnAwake = false;
    std::string sprite;     // particle look, a name in engine::Sprites
    Color color = Color::white();
    float startSpeed = 2.0f;
    float startSize = 0.1f;
    int burstCount = 20;

    void Play() {
        playing_ = true;
        startTime_ = Time::time();
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_ && (loop || Time::time() - startTime_ < duration); }
    double startTime() const { return startTime_; }
    int playCount() const { return playCount_; }

    void Awake() override {
        if (playOnAwake) Play();
    }

private:
    bool playing_ = false;
    double startTime_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
