/*
 * Plays the engine's music and sound effects through SDL_mixer, on a device that `create` opens
 * and the destructor closes. Sounds are decoded once and cached by path; an effect may also be
 * decoded ahead on another thread, and its result moves from `decoding_` to `chunks_` when
 * `chunkFor` first asks for it. Each started effect notes the caller's id against its mixer
 * channel, which is how a later stop finds it.
 */
#include "host/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/audio/AudioEngine.h"

namespace qhost {

namespace {
// Enough for the street's clicks, a looping machine sound and a jingle on top of each other.
constexpr int kEffectChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The mixer's decoders share state: two files decoded at once fail. Every load takes its turn.
std::mutex decoderTurn;

Mix_Chunk* decodeChunk(const std::string& path) {
    std::lock_guard<std::mutex> turn(decoderTurn);
    return Mix_LoadWAV(path.c_str());
}

// On a thread SDL did not start: the reason of a failure is taken along, and SDL's thread-local
// data (its error text) is freed before the thread ends.
SdlAudioBackend::Preload decodeBeside(const std::string& path) {
    SdlAudioBackend::Preload done{decodeChunk(path), {}};
    if (!done.chunk) done.error = Mix_GetError();
    SDL_TLSCleanup();
    return done;
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "[audio] no audio: %s\n", SDL_GetError());
        return nullptr;
    }
    // Missing MP3 support is reported but does not stop the start: the device opens all the same
    // and WAV sounds can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        std::fprintf(stderr, "[audio] MP3 decoding unavailable: %s\n", Mix_GetError());
    // 1024 sample frames at 44100 Hz make each mixing buffer about 23 ms long, a lower bound on
    // how late a sound starts.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "[audio] cannot open the audio device: %s\n", Mix_GetError());
        // Undoes the earlier steps in reverse, so a failed start leaves no subsystem open.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // Sized by the number of channels the mixer really allocated, so a channel number it returns
    // is a valid index here.
    backend->channelIDs_.assign(static_cast<size_t>(Mix_AllocateChannels(kEffectChannels)), 0);
    return backend;
}

bool SdlAudioBackend::install() {
    std::unique_ptr<SdlAudioBackend> backend = create();
    if (!backend) return false;
    qe::AudioEngine::getInstance().setBackend(std::move(backend));
    return true;
}

void SdlAudioBackend::uninstall() { qe::AudioEngine::getInstance().setBackend(nullptr); }

SdlAudioBackend::~SdlAudioBackend() {
    // Waiting on each future ends the decoding threads before the mixer closes under them. These
    // chunks were not collected, so no channel can be playing them.
    for (auto& entry : decoding_)
        if (Mix_Chunk* chunk = entry.second.get().chunk) Mix_FreeChunk(chunk);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    for (auto& entry : music_) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is not cached, so the next request for the same path tries again and prints its
// reason again.
Mix_Music* SdlAudioBackend::musicFor(const qe::SoundFile& file) {
    auto found = music_.find(file.path);
    if (found != music_.end()) return found->second;
    Mix_Music* music = nullptr;
    {
        // The lock covers the decoding alone. The maps need none, because the preload thread only
        // returns its result and touches no member.
        std::lock_guard<std::mutex> turn(decoderTurn);
        music = Mix_LoadMUS(file.path.c_str());
    }
    if (!music) {
        std::fprintf(stderr, "[audio] cannot decode %s: %s\n", file.path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[file.path] = music;
    return music;
}

// Looks in the cache first, then among the pending preloads, and decodes on the spot only when
// neither has the path.
Mix_Chunk* SdlAudioBackend::chunkFor(const qe::SoundFile& file) {
    auto found = chunks_.find(file.path);
    if (found != chunks_.end()) return found->second;
    Preload loaded;
    if (auto preloading = decoding_.find(file.path); preloading != decoding_.end()) {
        // Blocks until the thread is done. A future yields its value once, so the entry is erased
        // straight after.
        loaded = preloading->second.get();
        decoding_.erase(preloading);
    } else if (!(loaded.chunk = decodeChunk(file.path))) {
        loaded.error = Mix_GetError();
    }
    Mix_Chunk* chunk = loaded.chunk;
    if (!chunk) {
        std::fprintf(stderr, "[audio] cannot decode %s: %s\n", file.path.c_str(), loaded.error.c_str());
        return nullptr;
    }
    chunks_[file.path] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadMusic(const qe::SoundFile& file) { musicFor(file); }

bool SdlAudioBackend::playMusic(const qe::SoundFile& file, bool loop) {
    Mix_Music* music = musicFor(file);
    // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel in `playEffect` counts repeats, so
    // there 0 is once. For both, -1 loops without end.
    return music && Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
// Paused music still counts as playing for the mixer, so the pause has to be asked for separately.
bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

// Decoding every effect at start-up took the main thread some 18 ms; the mixer's loading touches
// no channel, so it runs beside the game until a play needs the sound.
bool SdlAudioBackend::preloadEffect(const qe::SoundFile& file) {
    if (chunks_.count(file.path) == 0 && decoding_.count(file.path) == 0)
        decoding_.emplace(file.path, std::async(std::launch::async, decodeBeside, file.path));
    return true;
}

void SdlAudioBackend::unloadEffect(const qe::SoundFile& file) {
    // A decode under way cannot be cancelled, so it is waited for and its chunk freed at once.
    if (auto preloading = decoding_.find(file.path); preloading != decoding_.end()) {
        if (Mix_Chunk* chunk = preloading->second.get().chunk) Mix_FreeChunk(chunk);
        decoding_.erase(preloading);
    }
    auto found = chunks_.find(file.path);
    if (found == chunks_.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (int channel = 0; channel < static_cast<int>(channelIDs_.size()); ++channel)
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

bool SdlAudioBackend::playEffect(unsigned id, const qe::SoundFile& file, bool loop) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return false;
    // Channel -1 asks for any free one. With none free the new sound is dropped and the running
    // ones go on.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        std::fprintf(stderr, "[audio] no free channel for %s\n", file.name.c_str());
        return false;
    }
    Mix_Volume(channel, effectsVolume_);
    channelIDs_[static_cast<size_t>(channel)] = id;
    return true;
}

// A paused channel still counts as playing, so a paused effect can be found and stopped too.
int SdlAudioBackend::channelOf(unsigned id) const {
    for (size_t channel = 0; channel < channelIDs_.size(); ++channel)
        if (channelIDs_[channel] == id && Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    // Kept for later plays as well as applied to the channels now.
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

}  // namespace qhost
