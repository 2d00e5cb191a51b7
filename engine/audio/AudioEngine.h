#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"

namespace qe {

// The engine's audio: one background track and any number of short effects, each with its own
// volume. Sounds are named like every resource ("sound/sfx/generic_click.mp3") and resolved by the
// file utilities. A sound that cannot be found or played is reported once on standard error and
// otherwise ignored: a missing file never stops the game.
//
// Every call goes through a recorder (its log is what tests and host scripts read) to the device
// backend the host installs; until one is installed the engine is silent but fully observable.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Installs the device backend (null: none) and gives it the current volumes. The host installs
    // SDL2_mixer at start and removes it before shutting SDL down.
    void setBackend(std::unique_ptr<AudioBackend> device);
    RecordingAudioBackend& getRecorder() { return recorder_; }

    void preloadMusic(const std::string& file);
    // Replaces whatever track is playing.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // Volumes run from 0 to 1; values outside are clamped.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The id of this play (never 0), or 0 when the file cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Names of the sounds reported as unplayable so far.
    const std::set<std::string>& getUnplayableFiles() const { return unplayable_; }

private:
    AudioEngine() = default;
    // The file as the backend needs it; false (reported) when it is not there.
    bool resolve(const std::string& name, SoundFile& file);
    void reportUnplayable(const std::string& name, const char* reason);

    RecordingAudioBackend recorder_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned lastEffectID_ = 0;
    std::set<std::string> unplayable_;
};

}  // namespace qe
