/*
 * Records playback requests and passes them to a backend when one is set. Without a backend,
 * sounds still enter the history but isPlaying is false.
 */
#include "engine/AudioSource.h"

#include "engine/Assets.h"

namespace engine {

namespace {
// Not owned: whoever sets it must keep it alive or set null first.
AudioBackend* gBackend = nullptr;
}

namespace Audio {
void SetBackend(AudioBackend* backend) { gBackend = backend; }
AudioBackend* backend() { return gBackend; }
}  // namespace Audio

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto file = Assets::Find(resourcePath, {".wav", ".ogg"});
    if (!file) return nullptr;
    return std::make_shared<const AudioClip>(AudioClip{resourcePath, *file});
}

void AudioSource::Play(float volumeScale) {
    if (!clip) return;
    // The history keeps the volume before muting, with mute beside it: 0.5 scaled by 0.8 is
    // recorded as 0.4 while the backend gets 0.
    history_.push_back({clip->name, false, mute, volume * volumeScale, 1});
    if (gBackend) gBackend->Play(*this, *clip, mute ? 0.0f : volume * volumeScale, loop);
}

void AudioSource::Stop() {
    if (gBackend) gBackend->Stop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale, float pitch) {
    if (!oneShot) return;
    history_.push_back({oneShot->name, true, mute, volume * volumeScale, pitch});
    if (gBackend) gBackend->PlayOneShot(*this, *oneShot, mute ? 0.0f : volume * volumeScale, pitch);
}

bool AudioSource::isPlaying() const { return gBackend && gBackend->IsPlaying(*this); }

// The backend is given this source by reference, so playback is stopped before the source goes
// away.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
