/*
 * Runs the audio engine on SDL's mixer and checks the outcome with the mixer's own queries, such
 * as how many channels play and how loud they are. The fixture installs the backend before each
 * test and removes it afterwards; the direct Mix_ calls rely on the device being open in between.
 * Names resolve against the generated sounds, which are also decoded, timed and compared byte for
 * byte. A failed sound shows as id 0 and as an entry in the engine's unplayable files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "host/SdlAudioBackend.h"

namespace {

namespace fs = std::filesystem;
using qe::AudioEngine;

// The real mixer on SDL's dummy driver: it decodes and mixes in real time into nothing.
class SdlAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already named in the environment. It must be set before
        // install, because SDL reads it when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        // A fatal failure here skips the test body, so no test queries a mixer that did not open;
        // TearDown still runs.
        ASSERT_TRUE(qhost::SdlAudioBackend::install());
    }
    void TearDown() override { qhost::SdlAudioBackend::uninstall(); }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }
};

// The preload test picks entries 0 and 8 by index, and the contents test counts both lists against
// the files on disk, so adding, removing or moving a sound affects those tests.
const char* const kEffects[] = {"sound/sfx/popup_close.mp3",
                                "sound/sfx/popup_open.mp3",
                                "sound/sfx/generic_click.mp3",
                                "sound/sfx/plusPercentages.mp3",
                                "sound/sfx/100percent.mp3",
                                "sound/sfx/MachineStick.mp3",
                                "sound/sfx/pinball_slot_spinning_loop.mp3",
                                "sound/sfx/pinball_slot_win.mp3",
                                "sound/sfx/CameraShutter.mp3"};
const char* const kTracks[] = {"sound/bgm/Quillora_street.mp3",    "sound/bgm/Quillora_home.mp3",
                               "sound/bgm/Quillora_JobCenter.mp3", "sound/bgm/Quillora_Club.mp3",
                               "sound/bgm/Quillora_LuckyDraw.mp3", "sound/bgm/Quillora_shop.mp3"};

// Seconds of sound in a file as the mixer decodes it.
double decodedSeconds(const char* name) {
    Mix_Chunk* chunk = Mix_LoadWAV(qe::FileUtils::getInstance().fullPathForFilename(name).c_str());
    // A file that does not load counts as 0 seconds and so fails the lower bound of its caller.
    if (!chunk) return 0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Mix_LoadWAV converts to the device's format, so alen is in bytes of that format and is
    // divided by bytes per second. At 44100 Hz, 2 channels and 16 bits that is 176400, so 352800
    // bytes last 2 seconds.
    double seconds = chunk->alen / (static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    Mix_FreeChunk(chunk);
    return seconds;
}

TEST_F(SdlAudioBackendTest, EveryGeneratedSoundDecodesAndPlays) {
    for (const char* sound : kEffects) {
        EXPECT_NE(audio().playEffect(sound), 0u) << sound;
        // Keeps the effects from piling up on the mixer's limited channels.
        audio().stopAllEffects();
    }
    for (const char* track : kTracks) {
        // No stop in between: each track has to take over from the one still playing.
        audio().playMusic(track);
        EXPECT_TRUE(audio().isMusicPlaying()) << track;
    }
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, EffectsAreShortTracksAreLoopsOfSecondsAndNoTwoSoundsAlike) {
    std::set<std::string> contents;
    for (const char* sound : kEffects) {
        double seconds = decodedSeconds(sound);
        EXPECT_GT(seconds, 0.03) << sound;
        EXPECT_LT(seconds, 2.5) << sound;
    }
    for (const char* track : kTracks) {
        double seconds = decodedSeconds(track);
        EXPECT_GT(seconds, 5) << track;
        EXPECT_LT(seconds, 15) << track;
    }
    for (const char* list : {"sfx", "bgm"}) {
        // Reads the directories and not the lists, so a file that no list names is caught too.
        for (const auto& entry : fs::directory_iterator(fs::path(QUILLORA_BUILD_RESOURCES_DIR) / "sound" / list)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The whole content is the key, so insert reports false when an earlier file, effect
            // or track, had the same bytes.
            EXPECT_TRUE(contents.insert(bytes).second) << entry.path() << " sounds like another one";
        }
    }
    // Nine effects and six tracks make 15. A duplicate lowers the count and an unlisted file
    // raises it.
    EXPECT_EQ(contents.size(), std::size(kEffects) + std::size(kTracks));
}

TEST_F(SdlAudioBackendTest, StoppingAnIdHaltsOnlyThatPlay) {
    unsigned first = audio().playEffect("sound/sfx/pinball_slot_spinning_loop.mp3", true);
    unsigned second = audio().playEffect("sound/sfx/pinball_slot_spinning_loop.mp3", true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // With -1 the mixer answers the number of channels in play, here the two loops.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio().stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // This id has already ended; stopping it again must not touch the other loop.
    audio().stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio().stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, PauseAndResumeReachTheMixer) {
    audio().playMusic("sound/bgm/Quillora_home.mp3");
    audio().playEffect("sound/sfx/pinball_slot_spinning_loop.mp3", true);
    audio().pauseMusic();
    audio().pauseAllEffects();
    EXPECT_FALSE(audio().isMusicPlaying());
    // With -1 this counts paused channels. Music has no channel of its own here, so the single
    // loop gives 1.
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio().resumeMusic();
    audio().resumeAllEffects();
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SdlAudioBackendTest, VolumesBecomeMixerVolumesAlsoForLaterPlays) {
    audio().setMusicVolume(0.8f);
    // The mixer's scale ends at 128, so 0.8 × 128 = 102.4 is cut to 102. The -1 reads the volume
    // without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 102);
    // Set while nothing plays, so the level has to be applied to the channel that the next play
    // takes.
    audio().setEffectsVolume(0);
    ASSERT_NE(audio().playEffect("sound/sfx/pinball_slot_spinning_loop.mp3", true), 0u);
    int playing = 0;
    // The id does not say which channel was used, so all are looked at; AllocateChannels with -1
    // only reports their number.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (!Mix_Playing(channel)) continue;
        EXPECT_EQ(Mix_Volume(channel, -1), 0);
        ++playing;
    }
    EXPECT_EQ(playing, 1);
    // The engine outlives the fixture, so both levels go back to full for later tests.
    audio().setEffectsVolume(1);
    audio().setMusicVolume(1);
}

TEST_F(SdlAudioBackendTest, ASoundThatCannotBeDecodedAnswersNoId) {
    fs::path broken = fs::temp_directory_path() / ("quillora-broken-" + std::to_string(getpid()) + ".mp3");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // play reads it.
    std::ofstream(broken, std::ios::binary) << "this is no sound at all";
    EXPECT_EQ(audio().playEffect(broken.string()), 0u);
    audio().playMusic(broken.string());
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().getUnplayableFiles().count(broken.string()), 1u);
    fs::remove(broken);
}

// Preloads decode beside the game: a play right after one waits for it, a file that does not
// decode is found out by its first play, and unloading one still decoding lets it go.
TEST_F(SdlAudioBackendTest, PreloadedEffectsPlayOnceDecodedAndABrokenOneIsFoundOutByItsPlay) {
    fs::path broken = fs::temp_directory_path() / ("quillora-broken-pre-" + std::to_string(getpid()) + ".mp3");
    std::ofstream(broken, std::ios::binary) << "this is no sound at all";
    for (const char* sound : kEffects) audio().preloadEffect(sound);
    audio().preloadEffect(broken.string());
    audio().preloadEffect(kEffects[0]);  // twice: one decode
    audio().unloadEffect(kEffects[8]);   // most likely still decoding
    // Holds whether or not the decode has already failed, since a preload alone reports nothing.
    EXPECT_EQ(audio().getUnplayableFiles().count(broken.string()), 0u);
    for (const char* sound : kEffects) {
        EXPECT_NE(audio().playEffect(sound), 0u) << sound;  // the unloaded one decodes afresh
        audio().stopAllEffects();
    }
    EXPECT_EQ(audio().playEffect(broken.string()), 0u);
    EXPECT_EQ(audio().getUnplayableFiles().count(broken.string()), 1u);
    audio().stopAllEffects();
    fs::remove(broken);
}

}  // namespace
