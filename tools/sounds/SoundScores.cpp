/*
 * Composes the game's music and sound effects as lists of timed notes; no audio is rendered here.
 * A Song describes a loop in beats, and songNotes expands it into notes timed in seconds, with
 * noteFrequency turning names into pitches. Effects are written directly in seconds. allClips
 * gathers both kinds, each clip with its output path, length and reverb setting.
 */
#include "tools/sounds/SoundScores.h"

namespace sounds {

namespace {

// `beat` counts from the start of the song, not of the bar, so beat 4 opens the second bar. The
// name is not owned; string literals are used throughout.
struct MelodyNote {
    double beat;
    const char* note;
    double beats;
};

// A four-bar loop: a chord per bar, played as an arpeggio over a bass line, with optional held
// chords, drums and a tune on top. One bar is four beats.
struct Song {
    double bpm;
    std::vector<std::vector<const char*>> bars;  // bass note first, then the chord tones
    double arpStep;                              // beats between arpeggio notes, 0 for none
    // Must not be empty when arpStep is above 0, because the step is taken modulo its size.
    std::vector<int> arpPattern;                 // indices into the chord tones
    Voice arpVoice;
    double arpGain;
    double padGain;   // 0 for no held chords
    // Has to be above 0: unlike the other steps, it has no "none" value, and the bass loop would
    // not end.
    double bassStep;  // beats between bass notes
    double kickStep;  // beats between kicks, 0 for none
    bool offbeatHats;
    Voice melodyVoice;
    std::vector<MelodyNote> melody;
};

// Street has 4 bars at 120 bpm: 16 beats of 0.5 s make 8 seconds. The tails of late notes are not
// included.
double songSeconds(const Song& song) { return 4.0 * static_cast<double>(song.bars.size()) * 60.0 / song.bpm; }

// Notes come out bar by bar and part by part with the melody last, so they are not sorted by start
// time.
std::vector<Note> songNotes(const Song& song) {
    const double beat = 60.0 / song.bpm;
    std::vector<Note> notes;
    for (size_t bar = 0; bar < song.bars.size(); ++bar) {
        const std::vector<const char*>& chord = song.bars[bar];
        double barStart = 4.0 * static_cast<double>(bar) * beat;
        // The small margin guards against rounding: if the summed steps ended just below 4, an
        // extra note would sound on the next bar's first beat. The factor 0.9 leaves a short gap
        // between bass notes.
        for (double b = 0; b < 4 - 1e-9; b += song.bassStep)
            notes.push_back(
                {Voice::Bass, barStart + b * beat, song.bassStep * beat * 0.9, noteFrequency(chord[0]), 0.5});
        // Starts at index 1 to leave out the bass note. Halving the frequency puts the held chord
        // an octave below the arpeggio.
        if (song.padGain > 0)
            for (size_t i = 1; i < chord.size(); ++i)
                notes.push_back({Voice::Pad, barStart, 4 * beat, noteFrequency(chord[i]) / 2, song.padGain});
        if (song.arpStep > 0) {
            size_t step = 0;
            // The step count restarts with each bar. A step of 0.25 gives 16 notes, so a pattern
            // of four runs four times; a step of 1.5 gives three notes, at beats 0, 1.5 and 3.
            for (double b = 0; b < 4 - 1e-9; b += song.arpStep, ++step) {
                // Pattern value 0 means chord[1], the first tone after the bass. With five names
                // in a chord the pattern may use 0 to 3, with four names 0 to 2. The note length
                // of 0.45 s ignores the tempo, so quick arpeggios overlap.
                int tone = song.arpPattern[step % song.arpPattern.size()];
                notes.push_back(
                    {song.arpVoice, barStart + b * beat, 0.45, noteFrequency(chord[1 + tone]), song.arpGain});
            }
        }
        // The test for a positive step sits in the loop condition, so 0 means no kicks rather than
        // an endless loop.
        for (double b = 0; song.kickStep > 0 && b < 4 - 1e-9; b += song.kickStep)
            notes.push_back({Voice::Kick, barStart + b * beat, 0.25, 120, 0.8, 45});
        // Hits beats 0.5, 1.5, 2.5 and 3.5 of each bar. These values are exact in binary, so no
        // margin is needed.
        for (double b = 0.5; song.offbeatHats && b < 4; b += 1)
            notes.push_back({Voice::Noise, barStart + b * beat, 0.04, 0, 0.1, 0, 0.6});
    }
    // The extra 0.3 s lets a tune note ring on past its written length, whatever the tempo.
    for (const MelodyNote& m : song.melody)
        notes.push_back({song.melodyVoice, m.beat * beat, m.beats * beat + 0.3, noteFrequency(m.note), 0.45});
    return notes;
}

Clip songClip(const char* name, const Song& song, int reverb) {
    return {name, songNotes(song), songSeconds(song), true, reverb};
}

// The main street: bright and walking, C major.
Song streetSong() {
    // Values follow the field order of Song. The pattern has eight entries for the eight half-beat
    // steps of a bar, so it plays exactly once per bar.
    return {120,
            {{"C3", "C5", "E5", "G5", "C6"},
             {"G2", "B4", "D5", "G5", "B5"},
             {"A2", "C5", "E5", "A5", "C6"},
             {"F2", "C5", "F5", "A5", "C6"}},
            0.5,
            {0, 1, 2, 3, 2, 1, 2, 1},
            Voice::Pluck,
            0.32,
            0.12,
            1,
            0,
            true,
            Voice::Bell,
            {{0, "E5", 1.5},
             {2, "G5", 1},
             {4, "D5", 2},
             {8, "C5", 1.5},
             {10, "E5", 1},
             {12, "F5", 1},
             {13, "E5", 1},
             {14, "D5", 2}}};
}

// Home: slow and warm, F major, held chords and a soft bell tune.
Song homeSong() {
    // Held chords (0.3) are set louder than the arpeggio (0.18), which plays one note per beat.
    // The last tune note fills bar four and its 0.3 s tail passes the loop's end.
    return {84,
            {{"F2", "A4", "C5", "F5"}, {"D2", "A4", "D5", "F5"}, {"Bb2", "Bb4", "D5", "F5"}, {"C3", "G4", "C5", "E5"}},
            1,
            {0, 1, 2, 1},
            Voice::Pluck,
            0.18,
            0.3,
            2,
            0,
            false,
            Voice::Bell,
            {{0, "C5", 2}, {2, "A4", 2}, {4, "D5", 3}, {8, "F5", 2}, {10, "D5", 2}, {12, "E5", 4}}};
}

// The job centre: busy sixteenths, G major.
Song jobCentreSong() {
    // Steps are about 0.11 s apart while each note lasts 0.45 s, so around four arpeggio notes
    // sound together. Two kicks per bar, on beats 0 and 2.
    return {132,
            {{"G2", "B4", "D5", "G5"}, {"E2", "B4", "E5", "G5"}, {"C3", "C5", "E5", "G5"}, {"D3", "A4", "D5", "F#5"}},
            0.25,
            {0, 2, 1, 2},
            Voice::Pluck,
            0.25,
            0,
            0.5,
            2,
            true,
            Voice::Pluck,
            {{0, "D5", 0.5},
             {1, "B4", 0.5},
             {2, "G4", 1},
             {4, "E5", 0.5},
             {5, "B4", 0.5},
             {6, "G4", 1},
             {8, "E5", 0.5},
             {9, "G5", 0.5},
             {10, "E5", 1},
             {12, "F#5", 0.5},
             {13, "D5", 0.5},
             {14, "A4", 1.5}}};
}

// The club: four on the floor in A minor.
Song clubSong() {
    // A kick step of 1 gives the four kicks per bar. With an empty melody the Bell voice set here
    // is not played.
    return {118,
            {{"A2", "A4", "C5", "E5"}, {"F2", "A4", "C5", "F5"}, {"C3", "G4", "C5", "E5"}, {"G2", "G4", "B4", "D5"}},
            0.5,
            {0, 1, 2, 1},
            Voice::Pluck,
            0.2,
            0.18,
            0.5,
            1,
            true,
            Voice::Bell,
            {}};
}

// The gacha: quick, sparkling D major.
Song luckyDrawSong() {
    // The final tune note ends at beat 15 plus 0.3 s, about 6.73 s, just inside the 6.86 s loop.
    return {140,
            {{"D3", "D5", "F#5", "A5", "D6"},
             {"B2", "D5", "F#5", "B5", "D6"},
             {"G2", "D5", "G5", "B5", "D6"},
             {"A2", "C#5", "E5", "A5", "C#6"}},
            0.25,
            {0, 1, 2, 3},
            Voice::Bell,
            0.22,
            0,
            1,
            0,
            true,
            Voice::Pluck,
            {{0, "A5", 1}, {2, "F#5", 1}, {4, "B5", 1}, {6, "F#5", 1}, {8, "G5", 1}, {10, "B5", 1}, {12, "A5", 3}}};
}

// The shops: relaxed seventh chords in E flat.
Song shopSong() {
    // Three arpeggio notes per bar, the last on beat 3; the next bar starts over, so that gap is
    // one beat instead of 1.5.
    return {96,
            {{"Eb3", "G4", "Bb4", "D5"},
             {"C3", "G4", "Bb4", "Eb5"},
             {"Ab2", "G4", "C5", "Eb5"},
             {"Bb2", "F4", "Ab4", "D5"}},
            1.5,
            {0, 1, 2},
            Voice::Pluck,
            0.28,
            0.16,
            1,
            0,
            false,
            Voice::Bell,
            {{0, "Bb4", 1},
             {1, "G4", 1},
             {2, "F4", 2},
             {4, "Eb4", 1},
             {5, "G4", 1},
             {6, "Bb4", 2},
             {8, "C5", 1.5},
             {10, "Bb4", 1},
             {11, "G4", 1},
             {12, "F4", 2},
             {14, "D4", 2}}};
}

// Times are in seconds. A step of 0 starts the names together, which is how the effects below get
// their chords.
std::vector<Note> arpeggio(Voice voice, const std::vector<const char*>& names, double start, double step, double length,
                           double gain) {
    std::vector<Note> notes;
    for (size_t i = 0; i < names.size(); ++i)
        notes.push_back({voice, start + static_cast<double>(i) * step, length, noteFrequency(names[i]), gain});
    return notes;
}

// Appends without sorting, so the layers may overlap in time. The first list is taken by value and
// returned, leaving the caller's list unchanged.
std::vector<Note> joined(std::vector<Note> a, const std::vector<Note>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Note times are set by hand against the clip length that follows the note list. When a note moves
// or grows, check that it still ends within that length.
std::vector<Clip> effectClips() {
    std::vector<Clip> clips;
    clips.push_back({"sound/sfx/popup_open.mp3", {{Voice::Blip, 0, 0.16, 620, 0.8, 1240}}, 0.2, false, 20});
    clips.push_back({"sound/sfx/popup_close.mp3", {{Voice::Blip, 0, 0.16, 1180, 0.8, 560}}, 0.2, false, 20});
    clips.push_back({"sound/sfx/generic_click.mp3",
                     {{Voice::Blip, 0, 0.04, 2100, 0.7}, {Voice::Noise, 0, 0.012, 0, 0.4, 0, 0.6}},
                     0.05,
                     false,
                     0});
    // The bell enters at 0.18 s, three steps of 0.06, as if it were the fourth note of the run,
    // and ends at 0.48 s in a 0.5 s clip.
    clips.push_back({"sound/sfx/plusPercentages.mp3",
                     joined(arpeggio(Voice::Pluck, {"E6", "G#6", "B6"}, 0, 0.06, 0.3, 0.6),
                            {{Voice::Bell, 0.18, 0.3, noteFrequency("E7"), 0.25}}),
                     0.5, false, 30});
    // The held chord starts at 0.36 s, one step of 0.09 after the fourth bell note at 0.27 s.
    clips.push_back({"sound/sfx/100percent.mp3",
                     joined(arpeggio(Voice::Bell, {"C6", "E6", "G6", "C7"}, 0, 0.09, 1.1, 0.5),
                            arpeggio(Voice::Pad, {"C5", "E5", "G5"}, 0.36, 0, 1.0, 0.3)),
                     1.5, false, 50});
    std::vector<Note> lever;
    lever.reserve(8);
    // The squared term draws the clicks closer together: 0, 0.057, 0.108 and on to 0.273 s, with
    // gaps shrinking from 0.057 to 0.021 s. The kick at 0.3 s lands after the last of them.
    for (int i = 0; i < 8; ++i) lever.push_back({Voice::Noise, 0.06 * i - 0.003 * i * i, 0.012, 0, 0.5, 0, 0.35});
    lever.push_back({Voice::Kick, 0.3, 0.2, 110, 0.9, 50});
    clips.push_back({"sound/sfx/MachineStick.mp3", lever, 0.55, false, 15});
    std::vector<Note> spin;
    const char* reel[] = {"C6", "E6", "G6", "E6", "D6", "F6", "A6", "F6"};
    // Eight steps of 0.1 s fill the 0.8 s clip exactly, so repeats keep an even beat. Changing the
    // count or the step means changing that length too, and `reel` needs a name for each step.
    for (int i = 0; i < 8; ++i) {
        spin.push_back({Voice::Noise, 0.1 * i, 0.015, 0, 0.35, 0, 0.5});
        spin.push_back({Voice::Blip, 0.1 * i + 0.01, 0.08, noteFrequency(reel[i]), 0.35});
    }
    clips.push_back({"sound/sfx/pinball_slot_spinning_loop.mp3", spin, 0.8, true, 10});
    // A run of five notes 0.09 s apart, then bell chord and bass together at 0.45 s, where a sixth
    // note would fall.
    clips.push_back({"sound/sfx/pinball_slot_win.mp3",
                     joined(arpeggio(Voice::Pluck, {"C5", "E5", "G5", "C6", "E6"}, 0, 0.09, 0.3, 0.5),
                            joined(arpeggio(Voice::Bell, {"C6", "E6", "G6"}, 0.45, 0.0, 1.0, 0.35),
                                   arpeggio(Voice::Bass, {"C3"}, 0.45, 0, 0.8, 0.5))),
                     1.6, false, 40});
    // Two bursts 0.085 s apart, each a noise with a short blip on top; the second is softer.
    clips.push_back({"sound/sfx/CameraShutter.mp3",
                     {{Voice::Noise, 0, 0.035, 0, 0.9, 0, 0.8},
                      {Voice::Blip, 0, 0.02, 1500, 0.3},
                      {Voice::Noise, 0.085, 0.05, 0, 0.7, 0, 0.45},
                      {Voice::Blip, 0.085, 0.025, 900, 0.3}},
                     0.2,
                     false,
                     10});
    return clips;
}

}  // namespace

// Effects come first, then the songs. The list is built afresh on each call. The last argument is
// the reverb amount, from 25 for the job centre to 50 for home.
std::vector<Clip> allClips() {
    std::vector<Clip> clips = effectClips();
    clips.push_back(songClip("sound/bgm/Quillora_street.mp3", streetSong(), 35));
    clips.push_back(songClip("sound/bgm/Quillora_home.mp3", homeSong(), 50));
    clips.push_back(songClip("sound/bgm/Quillora_JobCenter.mp3", jobCentreSong(), 25));
    clips.push_back(songClip("sound/bgm/Quillora_Club.mp3", clubSong(), 30));
    clips.push_back(songClip("sound/bgm/Quillora_LuckyDraw.mp3", luckyDrawSong(), 30));
    clips.push_back(songClip("sound/bgm/Quillora_shop.mp3", shopSong(), 40));
    return clips;
}

}  // namespace sounds
