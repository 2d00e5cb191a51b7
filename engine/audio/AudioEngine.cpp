/*
 * Turns the game's sound names into files, keeps the volumes within range, numbers effect plays
 * and hands each request to the recorder, which logs it and passes it to the device. A request
 * that needs a file goes through resolve first, and a false answer from there or from the recorder
 * ends in one warning per sound name.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {

namespace {
float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> device) {
    recorder_.setDevice(std::move(device));
    // A new device knows nothing of the volumes set earlier, so both are sent again, after the
    // switch so that they reach the new one. They also appear in the recorder's log.
    recorder_.setMusicVolume(musicVolume_);
    recorder_.setEffectsVolume(effectsVolume_);
}

bool AudioEngine::resolve(const std::string& name, SoundFile& file) {
    file.name = name;
    file.path = FileUtils::getInstance().fullPathForFilename(name);
    if (file.path.empty()) reportUnplayable(name, "no such file");
    return !file.path.empty();
}

void AudioEngine::reportUnplayable(const std::string& name, const char* reason) {
    // insert reports true only for a name not yet in the set, so a second failure of the same
    // sound stays quiet even if its reason differs.
    if (unplayable_.insert(name).second) logWarning("audio: cannot play %s: %s", name.c_str(), reason);
}

void AudioEngine::preloadMusic(const std::string& file) {
    SoundFile sound;
    if (resolve(file, sound)) recorder_.preloadMusic(sound);
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
    // Stopping comes before the lookup, so the old track ends even when the new one is missing or
    // refused.
    recorder_.stopMusic();
    SoundFile sound;
    if (resolve(file, sound) && !recorder_.playMusic(sound, loop)) reportUnplayable(file, "the device refused it");
}

void AudioEngine::stopMusic() { recorder_.stopMusic(); }
void AudioEngine::pauseMusic() { recorder_.pauseMusic(); }
void AudioEngine::resumeMusic() { recorder_.resumeMusic(); }
bool AudioEngine::isMusicPlaying() const { return recorder_.isMusicPlaying(); }

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    recorder_.setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    SoundFile sound;
    if (resolve(file, sound) && !recorder_.preloadEffect(sound)) reportUnplayable(file, "it cannot be decoded");
}

void AudioEngine::unloadEffect(const std::string& file) {
    SoundFile sound;
    sound.name = file;
    // Looks the path up without resolve, so unloading a file that is not there neither warns nor
    // marks the name as unplayable.
    sound.path = FileUtils::getInstance().fullPathForFilename(file);
    if (!sound.path.empty()) recorder_.unloadEffect(sound);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    SoundFile sound;
    if (!resolve(file, sound)) return 0;
    // The id is used up even if the play is refused: after a refused play 5, the next one gets 6.
    unsigned id = ++lastEffectID_;
    if (id == 0) id = ++lastEffectID_;  // 0 means "not played", even after the counter wraps
    if (!recorder_.playEffect(id, sound, loop)) {
        reportUnplayable(file, "the device refused it");
        return 0;
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect returns on failure, so callers can pass its result back unchecked.
    if (id != 0) recorder_.stopEffect(id);
}

void AudioEngine::pauseAllEffects() { recorder_.pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { recorder_.resumeAllEffects(); }
void AudioEngine::stopAllEffects() { recorder_.stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    recorder_.setEffectsVolume(effectsVolume_);
}

}  // namespace qe
