/*
 * Writes each command to the log, updates its own picture of what is playing, and then forwards
 * the command if there is a device. Without a device the answers come from that picture, and plays
 * and preloads count as successful. The log entry is made before the device is called, so refused
 * plays are logged as well.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace qe {

RecordingAudioBackend::RecordingAudioBackend(std::unique_ptr<AudioBackend> device) : device_(std::move(device)) {}

void RecordingAudioBackend::setDevice(std::unique_ptr<AudioBackend> device) {
    // Destroys the old device before the new one is stored; assignment alone would store the new
    // pointer first and delete the old device after.
    device_.reset();
    device_ = std::move(device);
    // These describe sounds on the old device, so they start afresh with the new one.
    musicStarted_ = musicPaused_ = effectsPaused_ = false;
    playingLoops_.clear();
}

void RecordingAudioBackend::record(const char* operation, const std::string& file, unsigned id, bool loop,
                                   float volume) {
    // Testing for equality is enough because entries arrive one at a time: at 10000 the oldest
    // goes, the new one is added, and the size is 10000 again.
    if (log_.size() == kLogCapacity) log_.pop_front();
    log_.push_back(AudioCall{operation, file, id, loop, volume});
}

void RecordingAudioBackend::preloadMusic(const SoundFile& file) {
    record("preloadMusic", file.name);
    if (device_) device_->preloadMusic(file);
}

bool RecordingAudioBackend::playMusic(const SoundFile& file, bool loop) {
    record("playMusic", file.name, 0, loop);
    bool played = device_ ? device_->playMusic(file, loop) : true;
    musicStarted_ = played;
    // A new track starts unpaused even if the previous one was paused.
    musicPaused_ = false;
    return played;
}

void RecordingAudioBackend::stopMusic() {
    record("stopMusic");
    musicStarted_ = false;
    musicPaused_ = false;
    if (device_) device_->stopMusic();
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    musicPaused_ = true;
    if (device_) device_->pauseMusic();
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
    if (device_) device_->resumeMusic();
}

bool RecordingAudioBackend::isMusicPlaying() const {
    // The device has to be asked, because a track played once can reach its end without any call
    // that would clear the flags here.
    if (device_) return device_->isMusicPlaying();
    return musicStarted_ && !musicPaused_;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", {}, 0, false, volume);
    if (device_) device_->setMusicVolume(volume);
}

bool RecordingAudioBackend::preloadEffect(const SoundFile& file) {
    record("preloadEffect", file.name);
    return device_ ? device_->preloadEffect(file) : true;
}

void RecordingAudioBackend::unloadEffect(const SoundFile& file) {
    record("unloadEffect", file.name);
    if (device_) device_->unloadEffect(file);
}

bool RecordingAudioBackend::playEffect(unsigned id, const SoundFile& file, bool loop) {
    record("playEffect", file.name, id, loop);
    bool played = device_ ? device_->playEffect(id, file, loop) : true;
    // Only loops are remembered. A one-shot ends without notice, so its id would stay in the set.
    if (played && loop) playingLoops_.insert(id);
    return played;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    playingLoops_.erase(id);
    if (device_) device_->stopEffect(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    effectsPaused_ = true;
    if (device_) device_->pauseAllEffects();
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    effectsPaused_ = false;
    if (device_) device_->resumeAllEffects();
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    // effectsPaused_ is left as it is; resumeAllEffects or a change of device clears it.
    playingLoops_.clear();
    if (device_) device_->stopAllEffects();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", {}, 0, false, volume);
    if (device_) device_->setEffectsVolume(volume);
}

}  // namespace qe
