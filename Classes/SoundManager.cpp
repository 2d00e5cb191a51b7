/*
 * Holds two switches in memory, mirrors them to the audio engine as volumes and hands changes to
 * SaveKeeper. The constructor loads both, so the first getInstance call already sets the engine's
 * volumes. Effects started through playEffect leave their id in a map keyed by file name, where
 * stopEffect looks it up.
 */
#include "Classes/SoundManager.h"

#include "Classes/Database/DBManager.h"
#include "Classes/SaveKeeper.h"
#include "engine/audio/AudioEngine.h"
#include "extensions/JsonHelper/Boolean.h"

namespace {

const char* const kMusicKey = "isMusicOn";
const char* const kEffectKey = "isEffectOn";

const char* const kPreloadedEffects[] = {
    "sound/sfx/popup_close.mp3",
    "sound/sfx/popup_open.mp3",
    "sound/sfx/generic_click.mp3",
    "sound/sfx/plusPercentages.mp3",
    "sound/sfx/100percent.mp3",
    "sound/sfx/MachineStick.mp3",
    "sound/sfx/pinball_slot_spinning_loop.mp3",
    "sound/sfx/pinball_slot_win.mp3",
    "sound/sfx/CameraShutter.mp3",
};

// A switch that was never stored counts as on.
bool readSwitch(const char* key) {
    Boolean* stored = DBManager::shareInstance()->getBoolFromKey(key);
    return stored == nullptr || stored->getBoolean();
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager instance;
    return &instance;
}

SoundManager::SoundManager() { loadFromDB(); }

void SoundManager::loadFromDB() {
    // Both flags are read before the volumes are applied, because the apply methods look at the
    // members.
    isMusicOn_ = readSwitch(kMusicKey);
    isEffectOn_ = readSwitch(kEffectKey);
    applyMusicVolume();
    applyEffectsVolume();
}

void SoundManager::applyMusicVolume() const {
    qe::AudioEngine::getInstance().setMusicVolume(isMusicOn_ ? kMusicVolumeOn : 0.0f);
}

void SoundManager::applyEffectsVolume() const {
    qe::AudioEngine::getInstance().setEffectsVolume(isEffectOn_ ? kEffectsVolumeOn : 0.0f);
}

void SoundManager::setIsMusicOn(bool on) {
    isMusicOn_ = on;
    applyMusicVolume();
    SaveKeeper::storeSetting(on, kMusicKey);
}

void SoundManager::setIsEffectOn(bool on) {
    isEffectOn_ = on;
    applyEffectsVolume();
    SaveKeeper::storeSetting(on, kEffectKey);
}

unsigned SoundManager::playEffect(const std::string& file, bool loop) {
    unsigned id = qe::AudioEngine::getInstance().playEffect(file, loop);
    // A second play of the same file overwrites the first id, so stopEffect then reaches just the
    // newer one.
    setEffectID(file, id);
    return id;
}

unsigned SoundManager::getEffectID(const std::string& file) const {
    auto found = effectIDs_.find(file);
    // 0 doubles as the answer for a file that was never recorded, and stopEffect skips the engine
    // for it.
    return found != effectIDs_.end() ? found->second : 0;
}

void SoundManager::stopEffect(const std::string& file) {
    unsigned id = getEffectID(file);
    if (id != 0) qe::AudioEngine::getInstance().stopEffect(id);
}

void SoundManager::preloadAllEffect() {
    for (const char* effect : kPreloadedEffects) qe::AudioEngine::getInstance().preloadEffect(effect);
}
