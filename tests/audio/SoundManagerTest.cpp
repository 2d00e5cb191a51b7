/*
 * Checks that the music and effects switches reach both the audio engine, as volumes, and the
 * encrypted player store, as values that a later load reads back. The suite first builds a
 * temporary package and points FileUtils at it, and only then do tests ask for the shared
 * SoundManager and DBManager. Playback goes to the recorder, so loops and preloads can be queried
 * without a device. TearDown fails a test that raised a message box, so a store error shows even
 * where no expectation looks for it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Classes/Database/DBManager.h"
#include "Classes/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/support/EncryptedDatabase.h"

namespace {

namespace fs = std::filesystem;
using qe::AudioEngine;

const char* const kSpin = "sound/sfx/pinball_slot_spinning_loop.mp3";

// A package of this process's own: the generated sounds, an empty player store and an empty
// catalogue. Each test runs in a fresh process, so its first SoundManager meets a first run.
class SoundManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("quillora-sound-" + std::to_string(getpid()));
        // Process ids get reused; a leftover store would hold switches and spoil the first run.
        fs::remove_all(root_);
        fs::create_directories(root_ / "package" / "database");
        // A link spares copying the sounds, and remove_all later deletes the link without
        // following it.
        fs::create_symlink(fs::path(QUILLORA_BUILD_RESOURCES_DIR) / "sound", root_ / "package" / "sound");
        writePackageDatabase("dynamic_table", testsupport::kMetadataSchema);
        writePackageDatabase("static_table", "CREATE TABLE gamejob (task_id INTEGER);");
        // Both paths must be in place before the first use of DBManager, because the database
        // facade opens its files once per process.
        qe::FileUtils::getInstance().setResourceRoot((root_ / "package").string());
        qe::FileUtils::getInstance().setWritablePath((root_ / "files").string());
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    void SetUp() override {
        AudioEngine::getInstance().setBackend(nullptr);
        // Boxes from before this test would otherwise fail its TearDown.
        qe::MessageBox::clearLog();
    }
    // The store answered every read and write: it reports every failure in a box.
    void TearDown() override {
        EXPECT_TRUE(qe::MessageBox::log().empty());
        qe::AutoreleasePool::getInstance().drain();
    }

    static void writePackageDatabase(const char* name, const char* schema) {
        std::string path = (root_ / "package" / "database" / (std::string(name) + ".se")).string();
        // ASSERT_TRUE needs a function that returns void. A failure leaves only this helper, and
        // the suite's setup carries on with its next line.
        ASSERT_TRUE(testsupport::writeEncryptedDatabase(path, schema)) << path;
    }
    // Asks the store directly, so a setter that changed only the manager's memory is caught. An
    // absent key fails the test and then reads as false, without touching the null.
    static bool storedSwitch(const char* key) {
        Boolean* stored = DBManager::shareInstance()->getBoolFromKey(key);
        EXPECT_NE(stored, nullptr) << key;
        return stored && stored->getBoolean();
    }
    static fs::path root_;
};

fs::path SoundManagerTest::root_;

TEST_F(SoundManagerTest, AFirstRunHasMusicAndEffectsOnWithMusicAtEightTenths) {
    // Asked before the manager is first used: with a switch already stored, the checks below would
    // no longer be testing defaults.
    ASSERT_EQ(DBManager::shareInstance()->getBoolFromKey("isMusicOn"), nullptr);
    SoundManager* sound = SoundManager::getInstance();
    EXPECT_TRUE(sound->getIsMusicOn());
    EXPECT_TRUE(sound->getIsEffectOn());
    // Switched on means 0.8 for music but the full 1.0 for effects.
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 1.0f);
}

TEST_F(SoundManagerTest, EverySwitchIsWrittenAndReadBackAtTheNextStart) {
    SoundManager* sound = SoundManager::getInstance();
    // Music starts on, so each of the three steps changes it. The last leaves music off and
    // effects on, which is what the reload below has to bring back.
    const bool sequence[] = {false, true, false};
    // Bound by reference so that its address minus the array's start gives the step number for the
    // trace; a copy would have no place in the array.
    for (const bool& on : sequence) {
        SCOPED_TRACE(testing::Message() << "switch " << &on - sequence << ": music " << (on ? "on" : "off"));
        sound->setIsMusicOn(on);
        EXPECT_EQ(storedSwitch("isMusicOn"), on);
        EXPECT_FLOAT_EQ(AudioEngine::getInstance().getMusicVolume(), on ? 0.8f : 0.0f);
        // Effects take the opposite value, so a mix-up of the two keys or the two volumes shows at
        // each step.
        sound->setIsEffectOn(!on);
        EXPECT_EQ(storedSwitch("isEffectOn"), !on);
        EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), on ? 0.0f : 1.0f);
    }
    // As at the next start: the stored switches, not the volumes left behind, decide.
    AudioEngine::getInstance().setMusicVolume(1);
    // Both volumes now contradict the store, music at 1 though off and effects at 0 though on, so
    // a load that left either alone would fail.
    AudioEngine::getInstance().setEffectsVolume(0);
    sound->loadFromDB();
    EXPECT_FALSE(sound->getIsMusicOn());
    EXPECT_TRUE(sound->getIsEffectOn());
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance().getEffectsVolume(), 1.0f);
    // Leaves both switches on, as in a first run, though now as stored values.
    sound->setIsMusicOn(true);
}

TEST_F(SoundManagerTest, SwitchingOffSilencesWithoutStopping) {
    SoundManager* sound = SoundManager::getInstance();
    AudioEngine::getInstance().playMusic("sound/bgm/Quillora_street.mp3");
    unsigned loop = sound->playEffect(kSpin, true);
    sound->setIsMusicOn(false);
    sound->setIsEffectOn(false);
    // Off only sets the volume to 0, so the track and the loop keep running and can be heard again
    // once switched on.
    EXPECT_TRUE(AudioEngine::getInstance().isMusicPlaying());
    EXPECT_TRUE(AudioEngine::getInstance().getRecorder().isLoopPlaying(loop));
    // Later plays still happen, silently.
    EXPECT_NE(sound->playEffect("sound/sfx/generic_click.mp3"), 0u);
    sound->setIsMusicOn(true);
    sound->setIsEffectOn(true);
    AudioEngine::getInstance().stopMusic();
    // Takes the file name, not the id. The click played since has its own name, so this one still
    // leads to the loop.
    sound->stopEffect(kSpin);
}

TEST_F(SoundManagerTest, TheSecondPlayOfAFileReplacesTheFirstsId) {
    SoundManager* sound = SoundManager::getInstance();
    unsigned first = sound->playEffect(kSpin, true);
    unsigned second = sound->playEffect(kSpin, true);
    EXPECT_NE(first, second);
    // One id is kept per file, so the second play overwrites the first while both loops go on
    // running.
    EXPECT_EQ(sound->getEffectID(kSpin), second);
    sound->stopEffect(kSpin);
    EXPECT_FALSE(AudioEngine::getInstance().getRecorder().isLoopPlaying(second));
    EXPECT_TRUE(AudioEngine::getInstance().getRecorder().isLoopPlaying(first));
    // The name no longer leads to the first loop; only the engine, given its id, can end it.
    AudioEngine::getInstance().stopEffect(first);
    sound->stopEffect("sound/sfx/never_played.mp3");  // nothing to stop, nothing happens
}

TEST_F(SoundManagerTest, PreloadsTheNineEffectsInOrder) {
    AudioEngine::getInstance().getRecorder().clearLog();
    SoundManager::getInstance()->preloadAllEffect();
    std::vector<std::string> preloaded;
    // Other operations may share the log, so only preloads enter the comparison, in call order.
    for (const qe::AudioCall& call : AudioEngine::getInstance().getRecorder().getLog())
        if (call.operation == "preloadEffect") preloaded.push_back(call.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sound/sfx/popup_close.mp3", "sound/sfx/popup_open.mp3",
                                                   "sound/sfx/generic_click.mp3", "sound/sfx/plusPercentages.mp3",
                                                   "sound/sfx/100percent.mp3", "sound/sfx/MachineStick.mp3",
                                                   "sound/sfx/pinball_slot_spinning_loop.mp3",
                                                   "sound/sfx/pinball_slot_win.mp3", "sound/sfx/CameraShutter.mp3"}));
    // The names resolve through the link to the generated files, so a misspelt one would be listed
    // here.
    EXPECT_TRUE(AudioEngine::getInstance().getUnplayableFiles().empty());
}

}  // namespace
