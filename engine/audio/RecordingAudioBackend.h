#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace qe {

// One call that reached the audio device, as tests and host scripts check it.
struct AudioCall {
    std::string operation;  // the backend operation: "playEffect", "setMusicVolume", ...
    std::string file;       // the game's name of the sound, empty for calls without one
    unsigned id = 0;        // effect id for playEffect and stopEffect
    bool loop = false;      // for playEffect and playMusic
    float volume = 0;       // for the two volume setters
};

// Keeps a log of every call and forwards it to the device backend behind it, if any. Without one
// it stands in for a device on which music and looping effects play until they are stopped and
// one-shot effects end at once, so the states stay observable in tests and silent headless runs.
class RecordingAudioBackend : public AudioBackend {
public:
    // The log keeps the most recent calls only, so hours of play cannot grow it without end.
    static constexpr size_t kLogCapacity = 10000;

    explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> device = nullptr);

    // Replaces the device (the old one is closed first); the log carries on.
    void setDevice(std::unique_ptr<AudioBackend> device);

    const std::deque<AudioCall>& getLog() const { return log_; }
    void clearLog() { log_.clear(); }
    bool hasDevice() const { return device_ != nullptr; }
    // A looping effect started and not stopped yet.
    bool isLoopPlaying(unsigned id) const { return playingLoops_.count(id) != 0; }
    bool areEffectsPaused() const { return effectsPaused_; }

    void preloadMusic(const SoundFile& file) override;
    bool playMusic(const SoundFile& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const SoundFile& file) override;
    void unloadEffect(const SoundFile& file) override;
    bool playEffect(unsigned id, const SoundFile& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    void record(const char* operation, const std::string& file = {}, unsigned id = 0, bool loop = false,
                float volume = 0);

    std::unique_ptr<AudioBackend> device_;
    std::deque<AudioCall> log_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    std::set<unsigned> playingLoops_;
};

}  // namespace qe
