/*
 * Drives the audio engine with no device behind it and compares the recorder's log and state with
 * what the calls should have produced. The engine is one shared instance, so volumes and sounds
 * outlast a test; SetUp stops playback and empties the log, but leaves the volumes alone. Plays
 * return an id that later stops and loop queries use, and 0 stands for a play that failed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

using qe::AudioCall;
using qe::AudioEngine;

const char* const kClick = "sound/sfx/generic_click.mp3";
const char* const kSpin = "sound/sfx/pinball_slot_spinning_loop.mp3";
const char* const kStreet = "sound/bgm/Quillora_street.mp3";

// The engine with no device behind it, over the sounds the build generated.
class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setResourceDirectory("");
        audio().setBackend(nullptr);
        audio().stopMusic();
        audio().stopAllEffects();
        // Has to come last: setBackend itself logs two volume calls, which would shift the indices
        // and exact lists the tests compare.
        audio().getRecorder().clearLog();
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    static std::vector<std::string> loggedOperations() {
        std::vector<std::string> operations;
        // An operation without a file still gets the space, so it reads "stopMusic " with a
        // trailing blank in the expected lists.
        for (const AudioCall& call : audio().getRecorder().getLog())
            operations.push_back(call.operation + " " + call.file);
        return operations;
    }
};

TEST_F(AudioEngineTest, EveryPlayGetsItsOwnIdAndStoppingOneLeavesTheOthers) {
    unsigned first = audio().playEffect(kSpin, true);
    unsigned second = audio().playEffect(kSpin, true);
    unsigned click = audio().playEffect(kClick);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(click, second);

    audio().stopEffect(first);
    EXPECT_FALSE(audio().getRecorder().isLoopPlaying(first));
    EXPECT_TRUE(audio().getRecorder().isLoopPlaying(second));
    EXPECT_FALSE(audio().getRecorder().isLoopPlaying(click));  // a one-shot is never a loop

    // SetUp emptied the log, so index 0 is the first spin and index 1 the second, whatever was
    // logged after them.
    const AudioCall& played = audio().getRecorder().getLog()[1];
    EXPECT_EQ(played.operation, "playEffect");
    EXPECT_EQ(played.file, kSpin);
    EXPECT_EQ(played.id, second);
    EXPECT_TRUE(played.loop);
    audio().stopAllEffects();
    EXPECT_FALSE(audio().getRecorder().isLoopPlaying(second));
}

TEST_F(AudioEngineTest, AMissingFileIsReportedOnceAndTheGameGoesOn) {
    EXPECT_EQ(audio().playEffect("sound/sfx/not_there.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("sound/sfx/not_there.mp3", true), 0u);
    audio().preloadEffect("sound/sfx/not_there.mp3");
    audio().playMusic("sound/bgm/not_there.mp3");
    // Two plays and a preload of the same name leave a single entry.
    EXPECT_EQ(audio().getUnplayableFiles().count("sound/sfx/not_there.mp3"), 1u);
    EXPECT_EQ(audio().getUnplayableFiles().count("sound/bgm/not_there.mp3"), 1u);
    // A failed name does not block a good one. The log then holds two entries: the stopMusic
    // caused by the failed playMusic, and this play.
    EXPECT_NE(audio().playEffect(kClick), 0u);
    // Nothing of the missing files reached the device.
    EXPECT_EQ(loggedOperations(), (std::vector<std::string>{"stopMusic ", std::string("playEffect ") + kClick}));
    audio().stopEffect(0);  // the id of a failed play is harmless
}

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeAndStop) {
    audio().playMusic(kStreet);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    // A track that cannot be found still ends the one before it.
    audio().playMusic("sound/bgm/not_there.mp3");
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().playMusic(kStreet, false);
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    // The newest entry is the stopMusic above, so size - 2 is the playMusic before it. With fewer
    // than two entries the unsigned subtraction would wrap.
    const AudioCall& lastPlay = audio().getRecorder().getLog()[audio().getRecorder().getLog().size() - 2];
    EXPECT_EQ(lastPlay.operation, "playMusic");
    EXPECT_FALSE(lastPlay.loop);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndGivenToEveryNewDevice) {
    // Levels outside 0 to 1 go to the nearer end: 1.5 becomes 1 and -0.5 becomes 0.
    audio().setMusicVolume(1.5f);
    EXPECT_EQ(audio().getMusicVolume(), 1.0f);
    audio().setEffectsVolume(-0.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    audio().setMusicVolume(0.8f);
    // Drops the entries of the setters above, leaving only what the new device is told.
    audio().getRecorder().clearLog();

    audio().setBackend(nullptr);
    const auto& log = audio().getRecorder().getLog();
    // Fatal on purpose, since the lines below index entries 0 and 1.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].operation, "setMusicVolume");
    EXPECT_FLOAT_EQ(log[0].volume, 0.8f);
    EXPECT_EQ(log[1].operation, "setEffectsVolume");
    EXPECT_FLOAT_EQ(log[1].volume, 0.0f);
    // SetUp does not reset volumes, so a level of 0 would carry over into later tests of this
    // process.
    audio().setEffectsVolume(1);
}

TEST_F(AudioEngineTest, PausingAndResumingAllEffectsReachesTheDevice) {
    audio().pauseAllEffects();
    EXPECT_TRUE(audio().getRecorder().areEffectsPaused());
    audio().resumeAllEffects();
    EXPECT_FALSE(audio().getRecorder().areEffectsPaused());
    EXPECT_EQ(loggedOperations(), (std::vector<std::string>{"pauseAllEffects ", "resumeAllEffects "}));
}

TEST_F(AudioEngineTest, TheLogKeepsOnlyTheMostRecentCalls) {
    // Five plays more than the log holds, so the oldest five have to drop out.
    for (size_t i = 0; i < qe::RecordingAudioBackend::kLogCapacity + 5; ++i) audio().playEffect(kClick);
    const auto& log = audio().getRecorder().getLog();
    EXPECT_EQ(log.size(), qe::RecordingAudioBackend::kLogCapacity);
    // Ids rise by one per play, so a full log spans its capacity less one: 100 entries would run
    // from id 6 to id 105, a difference of 99.
    EXPECT_EQ(log.back().id - log.front().id, qe::RecordingAudioBackend::kLogCapacity - 1);
}

}  // namespace
