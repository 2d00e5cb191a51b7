#pragma once
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace qhost {

// The desktop's sound device: SDL2_mixer, MP3 through mpg123. Headless runs set
// SDL_AUDIODRIVER=dummy, which mixes into nothing but keeps every play, pause and end real.
class SdlAudioBackend : public qe::AudioBackend {
public:
    // Opens the audio device; null (with the reason on standard error) when there is none.
    static std::unique_ptr<SdlAudioBackend> create();
    // Opens the device and hands it to the engine's audio; false, leaving the engine silent,
    // when no device can be opened. Call `uninstall()` before SDL_Quit.
    static bool install();
    static void uninstall();

    // A preload's outcome: the sound, or why it did not decode.
    struct Preload {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    void preloadMusic(const qe::SoundFile& file) override;
    bool playMusic(const qe::SoundFile& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    // Starts decoding on a thread of its own and answers true: the first play waits for it, and
    // reports a file that did not decode.
    bool preloadEffect(const qe::SoundFile& file) override;
    void unloadEffect(const qe::SoundFile& file) override;
    bool playEffect(unsigned id, const qe::SoundFile& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    SdlAudioBackend() = default;
    Mix_Music* musicFor(const qe::SoundFile& file);
    Mix_Chunk* chunkFor(const qe::SoundFile& file);
    int channelOf(unsigned id) const;

    std::map<std::string, Mix_Music*> music_;               // by path, decoded once
    std::map<std::string, Mix_Chunk*> chunks_;              // by path, decoded once
    std::map<std::string, std::future<Preload>> decoding_;  // by path, preloads not collected yet
    // The engine's id of the play last started on each channel; a channel that finished keeps its
    // stale id, which is harmless because stopping checks that the channel still plays.
    std::vector<unsigned> channelIDs_;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace qhost
