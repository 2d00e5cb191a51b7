#pragma once
#include <string>
#include <vector>

// A tiny additive synthesiser for the game's generated sounds: every clip is a list of notes,
// each a voice with a pitch (optionally gliding), a start, a length and a gain.
namespace sounds {

constexpr int kSampleRate = 44100;

enum class Voice {
    Pluck,  // bright attack, quick decay: arpeggios, keys
    Bell,   // inharmonic partials, long ring: chimes and wins
    Pad,    // three detuned sines, slow swell: held chords
    Bass,   // round low tone
    Kick,   // falling sine thump (give freqEnd)
    Noise,  // filtered noise burst: hats, clicks, shutters (tone = brightness 0..1)
    Blip,   // plain tone with a fast decay: interface sounds, usually gliding
};

struct Note {
    Voice voice;
    double start;        // seconds
    double length;       // seconds, including the decay
    double freq;         // Hz at the start
    double gain;         // 0..1
    double freqEnd = 0;  // Hz at the end for a glide, 0 for none
    double tone = 0.5;   // brightness of noise
};

// Frequency of a note name such as "C4", "F#5" or "Bb3" (A4 = 440 Hz).
double noteFrequency(const std::string& name);

// Mixes the notes into `seconds` of mono samples; notes running past the end are cut.
std::vector<float> render(const std::vector<Note>& notes, double seconds);
// Scales the samples so the loudest one reaches `peak`.
void normalize(std::vector<float>& samples, float peak);
// 16-bit mono PCM WAV; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples);

}  // namespace sounds
