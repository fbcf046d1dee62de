/*
 * Plays clips on SDL_mixer channels and remembers which source started what. Play and PlayOneShot
 * both go through Start, which finds or loads the chunk, takes a channel and fills in that
 * channel's record. Stop, Draw and the queries then scan the records. A record outlives its sound
 * until the channel is reused or the record is cleared, so most scans also ask Mix_Playing. The
 * destructor undoes Open in reverse.
 */
#include "engine/render/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Debug.h"
#include "engine/Ref.h"

namespace engine::render {

namespace {
constexpr int kInitialChannels = 16;

// ALSA's own diagnostics (eight lines of "ALSA lib ... cannot find card" on a
// machine without sound) go to the engine's log as information lines, where
// the log file keeps them, instead of straight to standard error. SDL loads
// libasound itself; the handler is set on the same library before it does.
void AlsaDiagnostic(const char* file, int line, const char* function, int err, const char* format, ...) {
    // vsnprintf cuts a longer message to fit and still ends it with a zero.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = std::string("ALSA lib ") + (file ? file : "") + ":" + std::to_string(line) + ":(" +
                          (function ? function : "") + ") " + text;
    // The code may come as a negative errno, while strerror wants the positive one: -2 is looked
    // up as 2.
    if (err != 0) message += std::string(": ") + std::strerror(err < 0 ? -err : err);
    Debug::Log(message);
}

void RouteAlsaDiagnostics() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Being static, the handle is opened once per process and reused by a later Open.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept open: SDL uses it
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaDiagnostic);
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; values outside 0..1 are clamped first.
int MixVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

// A copy of 16-bit interleaved samples played `percent` / 100 times as fast
// (linear interpolation between neighbours); null when the device does not
// mix 16-bit samples.
Mix_Chunk* Resampled(const Mix_Chunk& source, int percent) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || (format != AUDIO_S16SYS) || channels <= 0) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
    // alen counts bytes. A stereo frame takes 4, so 4000 bytes are 1000 frames.
    const size_t frames = source.alen / (sizeof(int16_t) * static_cast<size_t>(channels));
    // Interpolation needs two neighbours, and frames - 2 below would wrap around for a shorter
    // clip.
    if (frames < 2) return nullptr;
    const double step = percent / 100.0;
    // The last output frame may not pass the last input frame: 1000 frames give 499 + 1 = 500 at
    // 200 percent and 1998 + 1 = 1999 at 50 percent.
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / step) + 1;
    const size_t bytes = outFrames * static_cast<size_t>(channels) * sizeof(int16_t);
    // Both blocks come from SDL_malloc because Mix_FreeChunk releases them with SDL's own
    // allocator.
    auto* out = static_cast<int16_t*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        // The cap keeps i + 1 inside the clip. At exactly the last frame, i is frames - 2 and t is
        // 1, which yields the last sample.
        const size_t i = std::min(static_cast<size_t>(at), frames - 2);
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const double b = in[(i + 1) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}
}  // namespace

// The record at index n in channels describes mixer channel n, so the vector has to grow together
// with the mixer's channel count. The chunks are owned here and freed in the destructor.
struct SdlAudio::State {
    struct Channel {
        const AudioSource* owner = nullptr;  // compared only; `alive` says whether it still exists
        Ref<AudioSource> alive;
        std::string clip;
        float scale = 1;       // the play's volume over its source's (a one-shot's or a Play's scale)
        bool oneShot = false;
    };
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file; null when it failed to load
    std::vector<Channel> channels;
};

// Returns null with `error` filled in when a step fails, after undoing the steps before it. The
// caller owns the result; the backend registration is a plain pointer that the destructor takes
// back.
std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    RouteAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    // Sized by what the mixer reports it allocated, so that the indices match.
    state->channels.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(state)));
    Audio::SetBackend(audio.get());
    return audio;
}

SdlAudio::SdlAudio(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlAudio::~SdlAudio() {
    // Another backend may have been installed since; that one is left in place.
    if (Audio::backend() == this) Audio::SetBackend(nullptr);
    // Playback ends before the samples are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : state_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the channel, or -1 when the clip did not load or no channel could be had.
int SdlAudio::Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot, float pitch) {
    const std::string file = clip.file.string();
    auto it = state_->chunks.find(file);
    if (it == state_->chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Debug::LogError("SdlAudio: cannot load " + file + ": " + Mix_GetError());
        // A failed load is stored as null, so the file is not read again and the error is logged
        // once.
        it = state_->chunks.emplace(file, chunk).first;
    }
    if (!it->second) return -1;
    // Pitch is held to 0.5..2 and rounded to hundredths: 3 becomes 200, and 1.004 becomes 100,
    // which plays the original chunk.
    const int percent = static_cast<int>(std::lround(Mathf::Clamp(pitch, 0.5f, 2.0f) * 100));
    if (percent != 100) {
        // Pitched copies share the cache under their own key, such as "hit.wav@150". A null is
        // kept there too, so a copy that could not be made is not tried again.
        const std::string key = file + "@" + std::to_string(percent);
        auto pitched = state_->chunks.find(key);
        if (pitched == state_->chunks.end()) pitched = state_->chunks.emplace(key, Resampled(*it->second, percent)).first;
        if (pitched->second) it = pitched;  // else the clip plays as recorded
    }
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: add more
        // Doubles the channels, 16 to 32 and so on, and resizes the records to match before trying
        // once more.
        const int count = Mix_AllocateChannels(static_cast<int>(state_->channels.size()) * 2);
        state_->channels.resize(static_cast<size_t>(count));
        channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
        if (channel < 0) return -1;
    }
    Mix_Volume(channel, MixVolume(volume));
    // Ref needs a non-const object; the backend never changes the source.
    auto& record = state_->channels[static_cast<size_t>(channel)];
    record.owner = &source;
    record.alive = const_cast<AudioSource*>(&source);
    record.clip = clip.name;
    record.oneShot = oneShot;
    // Draw multiplies this back in. Played at 0.25 from a source at 0.5, the scale is 0.5, so
    // raising the source to 0.8 gives 0.4. A muted or zero-volume source offers no ratio, hence 1.
    record.scale = !source.mute && source.volume > 0 ? volume / source.volume : 1.0f;
    return channel;
}

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume, float pitch) {
    Start(source, clip, volume, false, true, pitch);
}

void SdlAudio::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    for (size_t ch = 0; ch < state_->channels.size(); ++ch) {
        auto& c = state_->channels[ch];
        // One-shots from the same source are left to finish.
        if (c.owner == &source && !c.oneShot && Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    }
    Start(source, clip, volume, loop, false);
}

// Ends the source's one-shots as well, and clears its records so that later scans pass them by.
void SdlAudio::Stop(const AudioSource& source) {
    for (size_t ch = 0; ch < state_->channels.size(); ++ch) {
        auto& c = state_->channels[ch];
        if (c.owner != &source) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        c = {};
    }
}

// One-shots do not count here, since PlayingClip skips them.
bool SdlAudio::IsPlaying(const AudioSource& source) const { return !PlayingClip(source).empty(); }

std::string SdlAudio::PlayingClip(const AudioSource& source) const {
    for (size_t ch = 0; ch < state_->channels.size(); ++ch) {
        const auto& c = state_->channels[ch];
        // `alive` guards against a new source that happens to sit at the address of a destroyed
        // one.
        if (c.owner == &source && !c.oneShot && c.alive && Mix_Playing(static_cast<int>(ch))) return c.clip;
    }
    return {};
}

float SdlAudio::PlayingVolume(const AudioSource& source) const {
    for (size_t ch = 0; ch < state_->channels.size(); ++ch) {
        const auto& c = state_->channels[ch];
        // Passing -1 to Mix_Volume reads the volume without changing it.
        if (c.owner == &source && !c.oneShot && c.alive && Mix_Playing(static_cast<int>(ch)))
            return static_cast<float>(Mix_Volume(static_cast<int>(ch), -1)) / MIX_MAX_VOLUME;
    }
    return -1;
}

int SdlAudio::PlayingCount() const { return Mix_Playing(-1); }

void SdlAudio::Draw() {
    for (size_t ch = 0; ch < state_->channels.size(); ++ch) {
        auto& c = state_->channels[ch];
        // A finished sound still has an owner in its record; its channel needs no volume.
        if (!c.owner || !Mix_Playing(static_cast<int>(ch))) continue;
        AudioSource* source = c.alive.get();
        if (!source) {  // its source is gone without a Stop: end what it left playing
            Mix_HaltChannel(static_cast<int>(ch));
            c = {};
            continue;
        }
        // Worked out afresh from the source, so unmuting brings back the earlier loudness.
        Mix_Volume(static_cast<int>(ch), MixVolume(source->mute ? 0.0f : source->volume * c.scale));
    }
}

}  // namespace engine::render
