// A mono sound being made by the sound tool: voices are mixed in at a time
// offset; every voice is computed from its own parameters and a seeded
// noise source, so the same recipe always gives the same samples.
//
//   Synth s(0.3);                                       // seconds
//   s.Tone(0, {.from = 880, .to = 440, .length = 0.12});
//   s.WriteWav("content/SFX/shutdown.wav");
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sfx {

enum class Wave { Sine, Triangle, Square, Saw };

struct ToneSpec {
    double from = 440, to = 440;  // Hz at the start and end (an exponential glide)
    double length = 0.2;          // seconds
    Wave wave = Wave::Sine;
    double attack = 0.005;        // seconds to full level
    double decay = 8;             // exponential fade per second after the attack (0 holds)
    double level = 0.5;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

struct NoiseSpec {
    double length = 0.1;
    double lowpassHz = 8000;  // one-pole filters; 0 leaves that side open
    double highpassHz = 0;
    double attack = 0.002, decay = 20, level = 0.5;
};

class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(double seconds, uint32_t seed = 1);

    void Tone(double at, const ToneSpec& spec);
    void Noise(double at, const NoiseSpec& spec);
    // A struck metal disc: inharmonic partials that ring and fade.
    void Clink(double at, double baseHz, double level = 0.5, double ring = 18);
    // A low thump.
    void Thud(double at, double hz = 90, double level = 0.7);
    // Notes of a chord or arpeggio, `step` seconds apart (0: together).
    void Notes(double at, const std::vector<double>& hz, double step, ToneSpec style);

    // Makes the sound a seamless loop of `seconds`: what rings on past that
    // point is added onto the beginning, and the rest is cut.
    void Loop(double seconds);

    // Peak-normalises to -1 dBFS and writes 16-bit PCM mono; false on failure.
    bool WriteWav(const std::filesystem::path& file);

private:
    double Random();  // uniform in [-1, 1)
    size_t Index(double seconds) const;

    std::vector<double> samples_;
    uint64_t noise_;
};

// Equal-tempered pitch: 0 = A4 (440 Hz).
double Semitone(double fromA4);

}  // namespace sfx
