#pragma once
#include <string>

namespace qe {

// A sound as the game names it ("sound/sfx/generic_click.mp3") and the file it was found in.
struct SoundFile {
    std::string name;
    std::string path;
};

// What actually makes the sound: SDL2_mixer in the desktop host, nothing at all in tests. The audio
// engine hands out effect ids, resolves file names and keeps the volumes, so a backend only maps
// those onto its device. New plays take the last effects volume the backend was given.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const SoundFile& file) = 0;
    // False when the file cannot be decoded or played.
    virtual bool playMusic(const SoundFile& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started, not stopped, not paused, and (for a track played once) not yet at its end.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // False when the file cannot be decoded. A backend that decodes in the background answers
    // true and lets the first play find out.
    virtual bool preloadEffect(const SoundFile& file) = 0;
    virtual void unloadEffect(const SoundFile& file) = 0;
    // `id` is the engine's id for this play; stopEffect(id) later names it. False when it cannot play.
    virtual bool playEffect(unsigned id, const SoundFile& file, bool loop) = 0;
    // An id whose play has ended already is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace qe
