// tt-sfx CONTENT_DIR: synthesises every sound clip the game plays and writes
// them as WAV files to CONTENT_DIR/SFX. The clip table below is the one place
// that names them; the build reruns the tool when its source changes.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/sfx/Synth.h"

using sfx::Semitone;
using sfx::Synth;
using sfx::ToneSpec;
using sfx::Wave;

namespace {

// Builds a table of clips, each a name, a length in seconds and a function that draws the sound,
// then renders them one after another. For each entry main makes a fresh Synth of that length,
// lets the function place tones, noise, thuds and clinks at times counted from the clip's start,
// and writes the result under the clip's name. The helpers for fanfares and music add to the Synth
// they are given, so their layers sound together. The functions run only after the table has been
// returned, so what they take from it is captured by value.
struct Clip {
    std::string name;
    double seconds;
    std::function<void(Synth&)> make;
};

// Notes by semitones above A4.
std::vector<double> Pitches(std::initializer_list<int> semitones) {
    std::vector<double> hz;
    for (int s : semitones) hz.push_back(Semitone(s));
    return hz;
}

// The two shared specs set no pitch, because they are passed to Notes, which gets its pitches
// separately.
const ToneSpec kPluck{.wave = Wave::Triangle, .attack = 0.003, .decay = 7, .level = 0.45};
const ToneSpec kBell{.length = 0.6, .wave = Wave::Sine, .attack = 0.002, .decay = 5, .level = 0.4};

// A rising fanfare for a slot prize: bigger prizes climb higher and ring longer.
void Fanfare(Synth& s, int notes, int root, double step, bool chord) {
    // A major chord's notes climbing through two octaves and on to the third above.
    static const int scale[] = {0, 4, 7, 12, 16, 19, 24, 28};
    std::vector<int> run;
    // The modulo keeps the index inside the table; a run of more than eight notes would start
    // again from the root.
    for (int i = 0; i < notes; ++i) run.push_back(root + scale[i % 8]);
    for (size_t i = 0; i < run.size(); ++i) {
        double at = step * static_cast<double>(i);
        // Each note is a square tone with a longer one an octave above it. Both outlast the step
        // to the next note, 0.1 s at most in the calls below, so the run rings together.
        s.Tone(at, {.from = Semitone(run[i]), .to = Semitone(run[i]), .length = 0.35, .wave = Wave::Square, .attack = 0.004, .decay = 6, .level = 0.18});
        s.Tone(at, {.from = Semitone(run[i] + 12), .to = Semitone(run[i] + 12), .length = 0.5, .attack = 0.002, .decay = 5, .level = 0.2});
    }
    if (chord) {
        // The closing chord takes the place of the next note: after eight notes 0.1 s apart it
        // comes in at 0.8 s and ends at 2.0 s. A clip that uses it must be long enough for that.
        double at = step * static_cast<double>(run.size());
        for (int k : {0, 4, 7, 12})
            s.Tone(at, {.from = Semitone(root + 12 + k), .to = Semitone(root + 12 + k), .length = 1.2, .wave = Wave::Triangle, .attack = 0.01, .decay = 2.2, .level = 0.22, .vibratoHz = 6, .vibratoDepth = 0.15});
        // Six clinks over the first 0.4 s of the chord, going through 2400, 2700 and 3000 twice.
        for (int i = 0; i < 6; ++i) s.Clink(at + 0.08 * i, 2400 + 300 * (i % 3), 0.12);
    }
}

// ---- music: loops of eight bars in equal-tempered notes (semitones from A4)

constexpr int kRest = -100;

// The three lists run in parallel, one entry a bar. Play counts the bars by chords and indexes
// bass and tune with the same number unchecked, so neither may be shorter.
struct Song {
    double beat;                          // seconds per beat; four beats a bar
    std::vector<std::vector<int>> chords; // one chord a bar, its notes
    std::vector<int> bass;                // the root a bar, low
    std::vector<std::vector<int>> tune;   // eight eighth notes a bar, kRest for none
};

// Four beats for each chord: the board's song lasts 60 / 112 * 4 * 8 = 17.14 s, the lucky draw's
// 15 s.
double SongSeconds(const Song& song) { return song.beat * 4 * static_cast<double>(song.chords.size()); }

// Pads, a bouncing bass, the tune and a light kit, looped seamlessly.
void Play(Synth& s, const Song& song, Wave lead, bool fourOnTheFloor) {
    const double bar = song.beat * 4, eighth = song.beat / 2;
    for (size_t b = 0; b < song.chords.size(); ++b) {
        const double at = bar * static_cast<double>(b);
        for (int note : song.chords[b])
            s.Tone(at, {.from = Semitone(note), .to = Semitone(note), .length = bar, .wave = Wave::Triangle, .attack = 0.08,
                        .decay = 0.7, .level = 0.07, .vibratoHz = 5, .vibratoDepth = 0.06});
        const int root = song.bass[b];
        // Root, octave, root, fifth, one a beat: a root of -21 gives -21, -9, -21, -14.
        const int walk[4] = {root, root + 12, root, root + 7};
        for (int k = 0; k < 4; ++k)
            s.Tone(at + song.beat * k, {.from = Semitone(walk[k]), .to = Semitone(walk[k]), .length = song.beat * 0.8,
                                        .wave = Wave::Triangle, .attack = 0.004, .decay = 5, .level = 0.34});
        // Eight entries fill the bar exactly; more would run into the next one.
        for (size_t e = 0; e < song.tune[b].size(); ++e) {
            const int note = song.tune[b][e];
            // A rest adds no tone but keeps its place, since each note's time comes from its
            // index. Without this check kRest would be played as a very low pitch.
            if (note == kRest) continue;
            const double t = at + eighth * static_cast<double>(e);
            // Held for 1.6 eighths, so a note overlaps the one after it and the tune sounds joined
            // up.
            s.Tone(t, {.from = Semitone(note), .to = Semitone(note), .length = eighth * 1.6, .wave = lead, .attack = 0.004,
                       .decay = 6, .level = 0.13});
            // A faint octave above the lead gives it some sparkle.
            s.Tone(t, {.from = Semitone(note + 12), .to = Semitone(note + 12), .length = eighth, .attack = 0.002, .decay = 10,
                       .level = 0.04});
        }
        for (int k = 0; k < 4; ++k) {
            const double t = at + song.beat * k;
            // The thud falls on beats one and three, or on all four with fourOnTheFloor.
            if (fourOnTheFloor || k % 2 == 0) s.Thud(t, 60, 0.45);
            // The snare-like burst answers on beats two and four.
            if (k % 2 == 1)
                s.Noise(t, {.length = 0.14, .lowpassHz = 6000, .highpassHz = 1400, .attack = 0.001, .decay = 28, .level = 0.2});
            // A short, high tick on the second half of every beat.
            s.Noise(t + eighth, {.length = 0.04, .lowpassHz = 0, .highpassHz = 6500, .attack = 0.001, .decay = 90, .level = 0.07});
        }
    }
    // Takes the song's length, not the clip's, which is longer. It has to follow everything that
    // belongs to the music, so other layers such as Bells are added before Play is called.
    s.Loop(SongSeconds(song));
}

// The board: a bright, easy tune in C over C, Am, F, G.
const Song kBoardSong{
    .beat = 60.0 / 112,
    .chords = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7},
               {-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}},
    .bass = {-21, -24, -28, -26, -21, -24, -28, -21},
    .tune = {{7, kRest, 10, 7, 5, 3, kRest, kRest},
             {3, kRest, 7, 3, 0, kRest, 3, kRest},
             {0, 3, 5, 7, 5, kRest, 3, kRest},
             {5, kRest, 2, 5, 10, kRest, 7, kRest},
             {7, kRest, 10, 12, 10, 7, kRest, kRest},
             {12, kRest, 10, 7, 3, kRest, 7, kRest},
             {5, 7, 5, 3, 0, kRest, 2, kRest},
             {3, kRest, 7, kRest, 10, kRest, 15, kRest}},
};

// The lucky draw: quicker and glittering, in A minor over Am, F, C, G and E.
const Song kLuckyDrawSong{
    .beat = 60.0 / 128,
    .chords = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7},
               {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}, {-17, -13, -10}},
    .bass = {-24, -28, -21, -26, -24, -28, -26, -29},
    .tune = {{12, kRest, 15, 12, 7, kRest, 12, kRest},
             {8, kRest, 12, 8, 3, kRest, 7, 8},
             {7, kRest, 10, 15, 14, kRest, 12, kRest},
             {10, kRest, 14, 10, 5, 7, 10, kRest},
             {12, 15, 19, 15, 12, kRest, 7, kRest},
             {8, 12, 15, 12, 8, kRest, 3, kRest},
             {10, kRest, 14, 17, 14, kRest, 10, kRest},
             {11, kRest, 8, 11, 14, kRest, 11, kRest}},
};

// Bells over the chords, two octaves up, in sixteenth notes.
void Bells(Synth& s, const Song& song) {
    const double sixteenth = song.beat / 4;
    for (size_t b = 0; b < song.chords.size(); ++b)
        for (int k = 0; k < 16; ++k) {
            const std::vector<int>& chord = song.chords[b];
            // Walks up and back down as 0, 1, 2, 3, 2, 1, and the modulo folds 3 back to 0 in a
            // chord of three: 0, 1, 2, 0, 2, 1. The chord {-12, -9, -5} thus rings as 12, 15, 19,
            // 12, 19, 15. An empty chord would divide by zero.
            const size_t i = static_cast<size_t>(k % 6 < 3 ? k % 6 : 6 - k % 6) % chord.size();
            const int note = chord[i] + 24;
            // The last bell of a bar rings into the next. In the lucky draw's final bar it starts
            // at 14.88 s and ends at 15.18 s, past the song's 15 s.
            s.Tone(song.beat * 4 * static_cast<double>(b) + sixteenth * k,
                   {.from = Semitone(note), .to = Semitone(note), .length = 0.3, .attack = 0.002, .decay = 9, .level = 0.05});
        }
}

// The order matters as well as the names: main numbers the seeds by position, so a clip put in the
// middle changes the seed of each one after it.
std::vector<Clip> Clips() {
    std::vector<Clip> clips = {
        {"click", 0.08, [](Synth& s) {
             s.Noise(0, {.length = 0.01, .lowpassHz = 0, .highpassHz = 2000, .decay = 300, .level = 0.4});
             s.Tone(0, {.from = 1900, .to = 1500, .length = 0.06, .attack = 0.001, .decay = 60, .level = 0.5});
         }},
        {"shutdown", 0.2, [](Synth& s) {
             s.Tone(0, {.from = 990, .to = 990, .length = 0.07, .wave = Wave::Triangle, .attack = 0.002, .decay = 25, .level = 0.5});
             // Starts the moment the first tone ends, at a lower pitch, and sinks further.
             s.Tone(0.07, {.from = 660, .to = 600, .length = 0.12, .wave = Wave::Triangle, .attack = 0.002, .decay = 18, .level = 0.5});
         }},
        {"add", 0.3, [](Synth& s) { s.Notes(0, Pitches({15, 22, 27}), 0.06, {.length = 0.2, .wave = Wave::Triangle, .attack = 0.002, .decay = 14, .level = 0.4}); }},
        {"BombWhistle", 2.0, [](Synth& s) {
             // The whistle falls for 1.2 s without decay, and the blast and thud below start where
             // it stops. The blast's 0.8 s then fills the clip to its end, so these times have to
             // change together.
             s.Tone(0, {.from = 2200, .to = 500, .length = 1.2, .attack = 0.05, .decay = 0, .level = 0.35, .vibratoHz = 7, .vibratoDepth = 0.3});
             s.Noise(1.2, {.length = 0.8, .lowpassHz = 900, .attack = 0.004, .decay = 5, .level = 0.9});
             s.Thud(1.2, 55, 0.9);
         }},
        {"cheering", 2.2, [](Synth& s) {
             // A crowd: many voices of breathy noise swelling, with claps on top, and a bright chord.
             s.Noise(0, {.length = 2.2, .lowpassHz = 2500, .highpassHz = 400, .attack = 0.4, .decay = 0.9, .level = 0.5});
             for (int i = 0; i < 26; ++i) {
                 // The i % 5 term makes the claps uneven: most are 0.083 s apart, but from i = 4
                 // to i = 5 only 0.018 s. The last one comes at 1.8 s.
                 double at = 0.05 + 0.07 * i + 0.013 * (i % 5);
                 // Fades from 0.5 to 0.2 at i = 25; the level would drop below zero from i = 42
                 // on.
                 s.Noise(at, {.length = 0.03, .lowpassHz = 0, .highpassHz = 1200, .attack = 0.001, .decay = 120, .level = 0.5 - 0.012 * i});
             }
             for (int k : {3, 7, 10, 15})
                 s.Tone(0, {.from = Semitone(k), .to = Semitone(k), .length = 1.4, .wave = Wave::Saw, .attack = 0.08, .decay = 1.8, .level = 0.05, .vibratoHz = 5, .vibratoDepth = 0.2});
         }},
        {"down", 0.4, [](Synth& s) { s.Notes(0, Pitches({10, 7, 3}), 0.09, {.length = 0.18, .wave = Wave::Square, .attack = 0.003, .decay = 12, .level = 0.25}); }},
        {"up", 0.45, [](Synth& s) { s.Notes(0, Pitches({3, 7, 10, 15}), 0.07, {.length = 0.18, .wave = Wave::Square, .attack = 0.003, .decay = 12, .level = 0.25}); }},
        {"fruit_drop", 0.5, [](Synth& s) {
             s.Tone(0, {.from = 300, .to = 900, .length = 0.16, .wave = Wave::Triangle, .attack = 0.004, .decay = 6, .level = 0.5});
             // Picks up at the 900 the first tone rises to, and 0.02 s before that one ends, so
             // the two make one bounce.
             s.Tone(0.14, {.from = 900, .to = 500, .length = 0.3, .wave = Wave::Sine, .attack = 0.003, .decay = 9, .level = 0.4, .vibratoHz = 18, .vibratoDepth = 0.5});
             s.Thud(0.0, 140, 0.4);
         }},
        {"shake", 1.1, [](Synth& s) {
             s.Noise(0, {.length = 1.1, .lowpassHz = 180, .attack = 0.05, .decay = 2.2, .level = 1.0});
             s.Tone(0, {.from = 48, .to = 40, .length = 1.0, .attack = 0.05, .decay = 2.5, .level = 0.5, .vibratoHz = 9, .vibratoDepth = 2});
             // Multiplying by 7 before the modulo makes the pitch jump about, 1900, 2240, 2580,
             // 2070, 2410, instead of climbing step by step.
             for (int i = 0; i < 9; ++i) s.Clink(0.05 + 0.1 * i, 1900 + 170 * ((i * 7) % 5), 0.15, 30);
         }},
        {"slot", 0.9, [](Synth& s) {
             s.Noise(0, {.length = 0.25, .lowpassHz = 1500, .highpassHz = 200, .attack = 0.02, .decay = 8, .level = 0.5});
             // The thud lands just before the rolling noise ends, and the bell follows at 0.3 s.
             s.Thud(0.22, 120, 0.5);
             s.Tone(0.3, {.from = Semitone(19), .to = Semitone(19), .length = 0.6, .attack = 0.002, .decay = 4, .level = 0.4});
             s.Tone(0.3, {.from = Semitone(31), .to = Semitone(31), .length = 0.5, .attack = 0.002, .decay = 6, .level = 0.2});
         }},
        {"slotMachine", 2.3, [](Synth& s) {
             // Reels ticking past, slowing down, with a clunk as each reel stops.
             double t = 0, gap = 0.045;
             // The time ends the loop; i only picks one of four pitches. Stopping at 2.15 s leaves
             // room for the last tick within the 2.3 s clip.
             for (int i = 0; t < 2.15; ++i) {
                 s.Tone(t, {.from = 1400.0 + 40.0 * (i % 4), .to = 1200, .length = 0.025, .wave = Wave::Square, .attack = 0.001, .decay = 120, .level = 0.2});
                 t += gap;
                 // The gap stays at 0.045 s until t reaches 1.215 s, then grows by 3% with each
                 // tick. It never shrinks, so the loop is sure to end.
                 if (t > 1.2) gap *= 1.03;
             }
             for (double stop : {1.6, 1.9, 2.2}) s.Thud(stop - 0.02, 160, 0.45);
         }},
        {"hit", 0.45, [](Synth& s) {
             s.Thud(0, 70, 1.0);
             s.Noise(0, {.length = 0.3, .lowpassHz = 2500, .attack = 0.001, .decay = 14, .level = 0.4});
         }},
    };
    // Coins landing: one to three clinks of differently tuned pieces.
    const double bases[4] = {2100, 2550, 1850, 2350};
    for (int n = 1; n <= 4; ++n)
        clips.push_back({"coins_drop_" + std::to_string(n), 0.45, [n, bases](Synth& s) {
                             // n and bases are captured as copies, since both are gone by the time
                             // main calls this.
                             s.Clink(0, bases[n - 1], 0.5);
                             // Clips 1 and 2 get one and two clinks, 3 and 4 get three. The
                             // shifted indices never pick the same base twice in a clip: for n = 4
                             // the bases are 2350, 2550 * 1.05 at 0.085 s and 1850 * 0.93 at 0.11
                             // s.
                             if (n >= 2) s.Clink(0.045 + 0.01 * n, bases[(n + 1) % 4] * 1.05, 0.3);
                             if (n >= 3) s.Clink(0.11, bases[(n + 2) % 4] * 0.93, 0.2);
                             s.Thud(0, 220, 0.15);
                         }});
    // Slot prizes by id (reward_1 … reward_11).
    clips.push_back({"reward_1", 0.4, [](Synth& s) { s.Notes(0, Pitches({7, 12}), 0.08, kPluck); }});
    clips.push_back({"reward_2", 3.0, [](Synth& s) {
                         Fanfare(s, 8, 3, 0.1, true);
                         // Starts 0.1 s after the closing chord and lasts until 2.07 s; the factor
                         // 5 visits all seven pitches in mixed order before one repeats.
                         for (int i = 0; i < 14; ++i) s.Clink(0.9 + 0.09 * i, 2000 + 250 * ((i * 5) % 7), 0.2);
                     }});
    // Ids 3 and 4 get 7 and 6 notes from root 5; ids 5 to 8 get 8, 7, 6 and 5 notes from root 0.
    for (int id = 3; id <= 8; ++id) {
        // 3 and 4 pay cash, 5 to 8 coins: the larger the prize, the longer the run.
        const int notes = id <= 4 ? 7 - (id - 3) : 8 - (id - 5);
        const int root = id <= 4 ? 5 : 0;
        clips.push_back({"reward_" + std::to_string(id), 2.2, [notes, root, id](Synth& s) {
                             // Id 8, the shortest run, ends without the closing chord and its
                             // clinks.
                             Fanfare(s, notes, root, 0.085, id != 8);
                             // Two bell notes over the start of the run set the cash prizes apart
                             // from the coins.
                             if (id <= 4) s.Notes(0.02, Pitches({24, 31}), 0.12, kBell);
                         }});
    }
    clips.push_back({"reward_9", 1.2, [](Synth& s) {
                         s.Notes(0, Pitches({12, 16, 19, 24, 28}), 0.06, {.length = 0.4, .attack = 0.002, .decay = 6, .level = 0.3});
                         // Sweeps up an octave while the notes above are still ringing.
                         s.Tone(0.3, {.from = 600, .to = 1200, .length = 0.3, .wave = Wave::Triangle, .decay = 4, .level = 0.3});
                     }});
    clips.push_back({"reward_10", 1.2, [](Synth& s) {
                         s.Notes(0, Pitches({-2, -3, -4}), 0.22, {.length = 0.3, .wave = Wave::Saw, .attack = 0.01, .decay = 3, .level = 0.2, .vibratoHz = 5, .vibratoDepth = 0.3});
                         // Follows the three falling notes, 3 * 0.22 = 0.66 s in, and slides on
                         // down from where they left off.
                         s.Tone(0.66, {.from = Semitone(-5), .to = Semitone(-7), .length = 0.5, .wave = Wave::Saw, .attack = 0.01, .decay = 2, .level = 0.2, .vibratoHz = 6, .vibratoDepth = 0.6});
                     }});
    clips.push_back({"reward_11", 1.8, [](Synth& s) {
                         // A shorter and lower whistle than BombWhistle's. Thud and blast start at
                         // its end, 0.7 s, and the blast is over at 1.7 s, inside the clip.
                         s.Tone(0, {.from = 1800, .to = 700, .length = 0.7, .attack = 0.03, .decay = 0, .level = 0.3, .vibratoHz = 8, .vibratoDepth = 0.3});
                         s.Thud(0.7, 50, 1.0);
                         s.Noise(0.7, {.length = 1.0, .lowpassHz = 700, .attack = 0.003, .decay = 3.5, .level = 0.8});
                     }});
    // The lucky draw: the wheel's start, turn and stop, the slot's lever, prizes, a card opening, scratching.
    clips.push_back({"ld_spin_start", 0.35, [](Synth& s) {
                         // The slow attack makes the noise swell behind the rising tone, like
                         // something gathering speed.
                         s.Noise(0, {.length = 0.3, .lowpassHz = 3000, .highpassHz = 300, .attack = 0.12, .decay = 10, .level = 0.5});
                         s.Tone(0, {.from = 300, .to = 900, .length = 0.3, .wave = Wave::Triangle, .attack = 0.02, .decay = 6, .level = 0.3});
                     }});
    clips.push_back({"ld_spin", 5.6, [](Synth& s) {
                         // Pegs ticking past the pointer: quick at first, slowing to a stop.
                         double t = 0, gap = 0.035;
                         // The 5.4 s limit leaves 0.2 s of the clip for the last tick to die away.
                         for (int i = 0; t < 5.4; ++i) {
                             s.Tone(t, {.from = 2100.0 + 60.0 * (i % 3), .to = 1700, .length = 0.02, .wave = Wave::Square, .attack = 0.001, .decay = 160, .level = 0.18});
                             s.Noise(t, {.length = 0.01, .lowpassHz = 0, .highpassHz = 3000, .decay = 400, .level = 0.15});
                             t += gap;
                             // Ticks come every 0.035 s up to about 1.5 s, then each gap is 4.5%
                             // longer than the one before, reaching about 0.2 s at the end.
                             if (t > 1.5) gap *= 1.045;
                         }
                     }});
    clips.push_back({"ld_spin_stop", 0.6, [](Synth& s) {
                         s.Thud(0, 130, 0.6);
                         s.Tone(0.02, {.from = Semitone(19), .to = Semitone(19), .length = 0.5, .attack = 0.002, .decay = 6, .level = 0.35});
                     }});
    clips.push_back({"ld_slot_start", 0.8, [](Synth& s) {
                         s.Tone(0, {.from = 520, .to = 240, .length = 0.18, .wave = Wave::Triangle, .attack = 0.004, .decay = 10, .level = 0.4});
                         // The lever's thud comes just before its falling tone ends, and the
                         // reels' noise starts right after it.
                         s.Thud(0.16, 110, 0.6);
                         s.Noise(0.18, {.length = 0.55, .lowpassHz = 1800, .highpassHz = 250, .attack = 0.05, .decay = 3, .level = 0.35});
                     }});
    clips.push_back({"ld_win", 1.0, [](Synth& s) {
                         s.Notes(0, Pitches({12, 16, 19, 24}), 0.07, {.length = 0.35, .wave = Wave::Triangle, .attack = 0.003, .decay = 7, .level = 0.35});
                         // Four clinks from 0.3 s, alternating between 2300 and 2500, as the last
                         // notes ring out.
                         for (int i = 0; i < 4; ++i) s.Clink(0.3 + 0.07 * i, 2300 + 200 * (i % 2), 0.15);
                     }});
    clips.push_back({"ld_jackpot", 3.2, [](Synth& s) {
                         Fanfare(s, 8, 5, 0.09, true);
                         // Twenty clinks from 0.8 s to 2.51 s, well past the end of the fanfare's
                         // chord at 1.92 s; the factor 3 scatters their seven pitches.
                         for (int i = 0; i < 20; ++i) s.Clink(0.8 + 0.09 * i, 2000 + 260 * ((i * 3) % 7), 0.22);
                     }});
    clips.push_back({"ld_card_pop", 0.35, [](Synth& s) {
                         s.Tone(0, {.from = 500, .to = 1400, .length = 0.12, .wave = Wave::Sine, .attack = 0.002, .decay = 14, .level = 0.5});
                         s.Noise(0, {.length = 0.15, .lowpassHz = 5000, .highpassHz = 800, .attack = 0.01, .decay = 20, .level = 0.3});
                     }});
    clips.push_back({"ld_scratch", 0.16, [](Synth& s) {
                         // A fingernail over foil: two short grainy rasps.
                         s.Noise(0, {.length = 0.07, .lowpassHz = 7000, .highpassHz = 1800, .attack = 0.008, .decay = 30, .level = 0.45});
                         // The second rasp begins as the first ends, a little duller and softer.
                         s.Noise(0.07, {.length = 0.08, .lowpassHz = 6000, .highpassHz = 1500, .attack = 0.01, .decay = 26, .level = 0.35});
                     }});
    // Music, looped by the game: the board's, and the lucky draw's (its bells join before the loop closes).
    clips.push_back({"music_board", SongSeconds(kBoardSong) + 2, [](Synth& s) { Play(s, kBoardSong, Wave::Triangle, false); }});
    clips.push_back({"music_luckydraw", SongSeconds(kLuckyDrawSong) + 2, [](Synth& s) {
                         Bells(s, kLuckyDrawSong);
                         Play(s, kLuckyDrawSong, Wave::Square, true);
                     }});
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tt-sfx CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "SFX";
    std::error_code ec;
    // With ec given, a failure does not throw. It is not checked here either: if the folder is
    // missing, the first WriteWav has to report it.
    std::filesystem::create_directories(folder, ec);
    // Counts up from 1 and depends on nothing but the table's order, so each run hands every clip
    // the same seed.
    uint32_t seed = 1;
    for (const Clip& clip : Clips()) {
        Synth synth(clip.seconds, seed++);
        clip.make(synth);
        // The first clip that cannot be written ends the run with exit code 1; the files written
        // before it stay.
        if (!synth.WriteWav(folder / (clip.name + ".wav"))) return 1;
    }
    return 0;
}
