/*
 * Builds sound effects by adding voices into one buffer of doubles and saves the result as a WAV
 * file. Tone and Noise do the mixing; Clink, Thud and Notes only call them with chosen parameters.
 * The sums may pass 1.0, since WriteWav scales the whole buffer to its peak at the end. Loop, if
 * used, belongs after the last voice and before WriteWav, because it shortens the buffer.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sfx {

namespace {
constexpr double kTau = 6.283185307179586;

double Oscillator(Wave wave, double phase) {  // phase in cycles
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

double Envelope(double t, double attack, double decay) {
    // An attack of 0 skips this division, as t starts at 0. The fade begins at exp(0) = 1, so it
    // joins the attack without a step.
    if (t < attack) return t / attack;
    return decay > 0 ? std::exp(-(t - attack) * decay) : 1.0;
}

void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

double Semitone(double fromA4) { return 440.0 * std::pow(2.0, fromA4 / 12.0); }

// The seed changes only the low 32 bits of the constant, so the state is never zero, a value the
// shifts in Random could not leave.
Synth::Synth(double seconds, uint32_t seed)
    : samples_(static_cast<size_t>(seconds * kRate) + 1, 0.0), noise_(0x9E3779B97F4A7C15ULL ^ seed) {}

double Synth::Random() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 7;
    noise_ ^= noise_ << 17;
    // The top 53 bits over 2^52 give [0, 2), moved down by 1.
    return static_cast<double>(noise_ >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

size_t Synth::Index(double seconds) const { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

void Synth::Tone(double at, const ToneSpec& s) {
    const size_t start = Index(at), count = Index(s.length);
    double phase = 0;
    for (size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / s.length;
        double hz = s.from * std::pow(s.to / s.from, k);
        if (s.vibratoDepth > 0) hz *= std::pow(2.0, s.vibratoDepth * std::sin(kTau * s.vibratoHz * t) / 12.0);
        // Summing the phase keeps the wave continuous while hz changes: gliding from 880 to 440,
        // hz is about 622 halfway.
        phase += hz / kRate;
        double fadeOut = std::min(1.0, (s.length - t) / 0.004);  // no click at the end
        samples_[start + i] += s.level * Envelope(t, s.attack, s.decay) * fadeOut * Oscillator(s.wave, phase);
    }
}

void Synth::Noise(double at, const NoiseSpec& s) {
    const size_t start = Index(at), count = Index(s.length);
    double low = 0, high = 0, previous = 0;
    // A lowpassHz of 0 makes a 1, which passes the raw noise; 600 Hz gives about 0.082, so low
    // follows it slowly.
    const double a = s.lowpassHz > 0 ? 1 - std::exp(-kTau * s.lowpassHz / kRate) : 1.0;
    const double b = s.highpassHz > 0 ? std::exp(-kTau * s.highpassHz / kRate) : 0.0;
    for (size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Draws advance the shared noise_, so adding or reordering Noise calls changes the later
        // ones.
        low += a * (Random() - low);
        high = s.highpassHz > 0 ? b * (high + low - previous) : low;
        previous = low;
        double fadeOut = std::min(1.0, (s.length - t) / 0.004);
        samples_[start + i] += s.level * Envelope(t, s.attack, s.decay) * fadeOut * high;
    }
}

void Synth::Clink(double at, double baseHz, double level, double ring) {
    // Partials of a free metal plate, each fading faster than the one below.
    const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    // With ring 18 the decays are 18, 28.8, 39.6, 50.4 and 61.2.
    for (int i = 0; i < 5; ++i)
        Tone(at, {.from = baseHz * ratios[i], .to = baseHz * ratios[i] * 0.998, .length = 0.5, .attack = 0.0008,
                  .decay = ring * (1 + 0.6 * i), .level = level / (1 + 0.7 * i)});
    Noise(at, {.length = 0.02, .lowpassHz = 0, .highpassHz = 3000, .attack = 0.0005, .decay = 200, .level = level * 0.6});
}

void Synth::Thud(double at, double hz, double level) {
    Tone(at, {.from = hz * 1.8, .to = hz * 0.6, .length = 0.35, .attack = 0.002, .decay = 12, .level = level});
    Noise(at, {.length = 0.12, .lowpassHz = 600, .attack = 0.001, .decay = 30, .level = level * 0.8});
}

void Synth::Notes(double at, const std::vector<double>& hz, double step, ToneSpec style) {
    for (size_t i = 0; i < hz.size(); ++i) {
        // Overwrites any glide in the caller's style; each note holds one pitch.
        style.from = style.to = hz[i];
        Tone(at + step * static_cast<double>(i), style);
    }
}

void Synth::Loop(double seconds) {
    const size_t length = std::min(Index(seconds), samples_.size());
    if (length == 0) return;
    // The modulo lets a tail longer than the loop wrap repeatedly: with length 100, sample 250
    // lands on 50.
    for (size_t i = length; i < samples_.size(); ++i) samples_[(i - length) % length] += samples_[i];
    samples_.resize(length);
}

bool Synth::WriteWav(const std::filesystem::path& file) {
    // The tiny floor keeps a silent buffer from dividing by zero.
    double peak = 1e-9;
    for (double s : samples_) peak = std::max(peak, std::fabs(s));
    const double gain = 0.89 / peak;  // -1 dBFS
    std::ofstream out(file, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (double s : samples_) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767))));
    if (!out) {
        std::fprintf(stderr, "sfx: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace sfx
