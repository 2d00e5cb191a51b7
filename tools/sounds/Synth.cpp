/*
 * Turns lists of notes into sample buffers and saves them as WAV. Rendering sizes one buffer and
 * passes it to addNote for each note, which steps through the samples, tracks the phase and adds
 * onto what is already there. Pitched voices get their timbre from shapeOf, while noise goes
 * through its own generator and filter. Overlapping notes can sum past 1.0, so normalize belongs
 * between render and writeWav, which clips whatever is still too loud.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace sounds {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Short linear ramps at both ends keep every note free of clicks.
double edgeEnvelope(double t, double length, double attack) {
    // The fade-out lasts 12 ms but at most a quarter of the note, so a 20 ms note fades over 5 ms.
    // The length must be above zero, because release is a divisor below.
    double release = std::min(0.012, length / 4);
    double up = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double down = std::min(1.0, (length - t) / release);
    return std::max(0.0, std::min(up, down));
}

// Phase carries the pitch and t the decay, so overtones follow a glide while the fading keeps to
// real time.
double shapeOf(Voice voice, double phase, double t, double length) {
    switch (voice) {
        case Voice::Pluck:
            return (std::sin(phase) + 0.5 * std::sin(2 * phase) * std::exp(-t * 10) +
                    0.25 * std::sin(3 * phase) * std::exp(-t * 16)) *
                   std::exp(-t * 4.5) * edgeEnvelope(t, length, 0.003);
        case Voice::Bell:
            return (std::sin(phase) + 0.5 * std::sin(2.76 * phase) * std::exp(-t * 5) +
                    0.25 * std::sin(5.4 * phase) * std::exp(-t * 9)) *
                   std::exp(-t * 2.5) * edgeEnvelope(t, length, 0.002);
        case Voice::Pad:
            // The outer sines sit 0.3% off pitch, about 1.3 Hz at 440 Hz, and beat slowly against
            // the middle one.
            return (std::sin(phase * 0.997) + std::sin(phase) + std::sin(phase * 1.003)) / 3 *
                   edgeEnvelope(t, length, std::min(0.3, length / 3)) *
                   std::min(1.0, (length - t) / std::min(0.3, length / 3));
        case Voice::Bass:
            return (std::sin(phase) + 0.3 * std::sin(2 * phase)) * (0.7 + 0.3 * std::exp(-t * 8)) *
                   edgeEnvelope(t, length, 0.005);
        case Voice::Kick: return std::sin(phase) * std::exp(-t * 14) * edgeEnvelope(t, length, 0.001);
        case Voice::Blip:
            return (std::sin(phase) + 0.2 * std::sin(2 * phase)) * std::exp(-t * 18) * edgeEnvelope(t, length, 0.002);
        case Voice::Noise: break;
    }
    return 0;
}

// Noise from a fixed generator, so every build writes the same clips.
class NoiseSource {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }

private:
    uint32_t state_ = 22222u;
};

void addNote(const Note& note, std::vector<float>& out) {
    size_t first = static_cast<size_t>(std::lround(note.start * kSampleRate));
    size_t count = static_cast<size_t>(std::lround(note.length * kSampleRate));
    double end = note.freqEnd > 0 ? note.freqEnd : note.freq;
    double phase = 0;
    NoiseSource noise;
    double filtered = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double sample;
        if (note.voice == Voice::Noise) {
            // One-pole low-pass: tone 1 lets the raw noise through, smaller values darken it, and
            // 0 leaves silence.
            filtered += note.tone * (noise.next() - filtered);
            sample = filtered * std::exp(-t * 5 / note.length) * edgeEnvelope(t, note.length, 0.001);
        } else {
            // The glide moves evenly in pitch, not in Hz: from 200 to 50 Hz it passes 100 Hz
            // halfway. The ratio needs a freq above zero.
            double frequency = note.freq * std::pow(end / note.freq, t / note.length);
            // Phase is summed step by step, since multiplying a changing frequency by t would bend
            // the glide.
            phase += kTwoPi * frequency / kSampleRate;
            sample = shapeOf(note.voice, phase, t, note.length);
        }
        out[first + i] += static_cast<float>(sample * note.gain);
    }
}

}  // namespace

double noteFrequency(const std::string& name) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    int semitone = semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    int octave = std::stoi(name.substr(at));
    // Octaves start at C. Bb3 gives 11 - 1 = 10, then 12 * 4 + 10 = 58, which is 11 semitones
    // below A4 (69), about 233 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> render(const std::vector<Note>& notes, double seconds) {
    std::vector<float> out(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f);
    for (const Note& note : notes) addNote(note, out);
    return out;
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (loudest == 0) return;
    for (float& s : samples) s *= peak / loudest;
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 of the 44 header bytes.
    put32(36 + dataSize);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataSize);
    for (float s : samples)
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
    // Stream errors stick, so a failed open also shows here.
    return static_cast<bool>(out);
}

}  // namespace sounds
