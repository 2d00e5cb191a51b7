#pragma once
#include <map>
#include <string>

// The game's two sound switches, kept in the metadata store and applied as the audio engine's
// volumes: switching off silences without stopping, so the scene's music keeps its place and a
// looping effect can still be stopped later. Remembers the id of the last play of every effect
// file, which is how a looping effect is found again to stop it.
class SoundManager {
public:
    static constexpr float kMusicVolumeOn = 0.8f;
    static constexpr float kEffectsVolumeOn = 1.0f;

    // Created on first use, reading both switches from the metadata store.
    static SoundManager* getInstance();

    // Reads both switches (a switch never stored is on) and applies their volumes.
    void loadFromDB();
    bool getIsMusicOn() const { return isMusicOn_; }
    bool getIsEffectOn() const { return isEffectOn_; }
    // Each stores the switch, applies its volume and writes it to the metadata store.
    void setIsMusicOn(bool on);
    void setIsEffectOn(bool on);

    // Plays the effect and remembers the answered id under the file name (0 when it could not play).
    unsigned playEffect(const std::string& file, bool loop = false);
    // For call sites that play on the audio engine themselves.
    void setEffectID(const std::string& file, unsigned id) { effectIDs_[file] = id; }
    unsigned getEffectID(const std::string& file) const;
    // Stops the last play of that file, typically a loop.
    void stopEffect(const std::string& file);
    // Decodes the effects used everywhere, so their first play starts at once.
    void preloadAllEffect();

private:
    SoundManager();
    void applyMusicVolume() const;
    void applyEffectsVolume() const;

    bool isMusicOn_ = true;
    bool isEffectOn_ = true;
    std::map<std::string, unsigned> effectIDs_;
};
