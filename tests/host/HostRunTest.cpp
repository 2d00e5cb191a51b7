/*
 * Runs the game host as a separate process and judges it by what it leaves behind: its exit
 * status, its standard error and the files it writes. Some tests pass a short script and a frame
 * size to runHost; others build the shell command themselves because the working directory, PATH,
 * HOME or the options are the point. A script command that fails ends the host with 2, refused
 * options end it with 64. Each run gets files of its own through a temporary directory.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "tests/support/HostRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

using testsupport::runHost;

TEST(HostRun, ShotWritesAFrameSizedPngAndDumpDescribesEveryNode) {
    testsupport::TemporaryDirectory dir;
    // An ASSERT, because the rest reads the two files that this run has to produce.
    ASSERT_EQ(runHost(dir, "wait 0.2\nshot frame.png\ndump tree.json\n", "640x960"), 0);

    qe::Image* image = qe::Image::create();
    ASSERT_TRUE(image->initWithImageFile(dir.path() + "frame.png"));
    EXPECT_EQ(image->getWidth(), 640);
    EXPECT_EQ(image->getHeight(), 960);
    // Nothing here runs a frame loop that would empty the pool, so the image is let go by hand. It
    // must not be used after this.
    qe::AutoreleasePool::getInstance().drain();

    std::ifstream in(dir.path() + "tree.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document tree;
    ASSERT_FALSE(tree.Parse(text.str().c_str()).HasParseError());
    ASSERT_TRUE(tree.IsObject());
    EXPECT_STREQ(tree["class"].GetString(), "Scene");
    for (const char* field : {"tag", "z", "x", "y", "width", "height", "visible", "children"})
        EXPECT_TRUE(tree.HasMember(field)) << field;
    // The hd frame shows the 320-point-wide design: the scene is 320 x 480 points.
    EXPECT_EQ(tree["width"].GetDouble(), 320);
    // The 640-pixel width shows 320 points, a scale of 2, so 960 pixels give 480 points.
    EXPECT_EQ(tree["height"].GetDouble(), 480);
    const auto& splash = tree["children"][0];
    EXPECT_STREQ(splash["class"].GetString(), "SplashScene");
    // Stays false when no child has the tag, so a missing icon fails the test just as missing
    // fields do.
    bool sawTaggedIcon = false;
    for (const auto& child : splash["children"].GetArray())
        if (child["tag"].GetInt() == 10) sawTaggedIcon = child.HasMember("opacity") && child.HasMember("color");
    EXPECT_TRUE(sawTaggedIcon);
}

TEST(HostRun, AFailingCommandExitsNonZeroNamingItsLine) {
    testsupport::TemporaryDirectory dir;
    std::string errors;
    EXPECT_EQ(runHost(dir, "wait 0.1\n\nexpect-text Nowhere\nwait 1\n", "320x480", &errors), 2);
    EXPECT_NE(errors.find("script.qs:3: expected to see 'Nowhere'"), std::string::npos) << errors;
}

TEST(HostRun, ADumpThatCannotBeWrittenSaysWhy) {
    testsupport::TemporaryDirectory dir;
    std::string errors;
    // On Linux this file exists but cannot be written, even by root, so the dump fails whoever
    // runs the tests.
    EXPECT_EQ(runHost(dir, "wait 0.1\ndump /proc/version\n", "320x480", &errors), 2);
    const std::string prefix = "script.qs:2: dump /proc/version: ";
    const size_t at = errors.find(prefix);
    ASSERT_NE(at, std::string::npos) << errors;
    // Takes the text from the end of the prefix to the end of that line. Without a newline, find
    // gives npos, the length comes out huge and substr stops at the end of the text.
    const std::string reason = errors.substr(at + prefix.size(), errors.find('\n', at) - at - prefix.size());
    EXPECT_GT(reason.size(), 5u) << "a reason, not an empty one: " << errors;
}

// Started by a bare name found on the PATH, or told a relative resource directory, the host still
// finds its pictures: a full path it made is never looked up under the root a second time.
TEST(HostRun, ABareNameOrARelativeResourceRootStillShowsTheStreet) {
    // The directory of the built host, put in front of the PATH so that the bare name finds this
    // binary first.
    const std::string hostDirectory = std::filesystem::path(QUILLORA_HOST_BINARY).parent_path().string();
    struct Case {
        const char* what;
        std::string launch;
    } cases[] = {
        {"a bare name on the PATH", "PATH='" + hostDirectory + "':\"$PATH\" quillora"},
        {"a relative resource root", std::string("QUILLORA_RESOURCES=Resources '") + QUILLORA_HOST_BINARY + "'"},
    };
    for (const Case& c : cases) {
        testsupport::TemporaryDirectory dir;
        // Both would find this relative "Resources" from the directory they start in.
        std::filesystem::create_directory_symlink(QUILLORA_BUILD_RESOURCES_DIR, dir.path() + "Resources");
        dir.writeFile("script.qs", "wait 1.5\nexpect-image scene_bg/street_1.png\nquit\n");
        // The cd comes first, so the relative names for data, script, errors and "Resources" all
        // lead into this case's own directory. The dummy audio driver lets SDL run without a sound
        // device.
        const std::string command = "cd '" + dir.path() + "' && SDL_AUDIODRIVER=dummy " + c.launch +
                                    " --headless --no-sdk --frame 320x480 --data data --clock 1767225600"
                                    " --script script.qs 2> stderr.txt";
        const int status = std::system(command.c_str());
        const std::string errors = testsupport::readTextFile(dir.path() + "stderr.txt");
        // std::system returns a wait status, not the exit code, so WIFEXITED has to hold before
        // WEXITSTATUS means anything.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": " << errors;
        EXPECT_EQ(errors.find("cannot read the image file"), std::string::npos) << c.what << ": " << errors;
    }
}

TEST(HostRun, BadOptionsAreRefusedWithAReason) {
    testsupport::TemporaryDirectory dir;
    std::string errors;
    EXPECT_EQ(runHost(dir, "quit\n", "12x12", &errors), 64);
    EXPECT_NE(errors.find("--frame"), std::string::npos) << errors;

    // Refused before anything starts: nothing is run, nothing written in the user's home.
    struct Case {
        const char* options;
        const char* reason;
    } cases[] = {
        {"--script .", "--script .: not a regular file"},
        {"--script missing.qs", "--script missing.qs: No such file or directory"},
        {"--data '' --script script.qs", "--data needs a directory"},
        {"--clock inf --script script.qs", "--clock takes seconds since 1970"},
        {"--clock nan --script script.qs", "--clock takes seconds since 1970"},
        {"--clock 1e300 --script script.qs", "--clock takes seconds since 1970"},
    };
    // A valid script, so in the cases that name it the other option is the only reason to refuse.
    dir.writeFile("script.qs", "quit\n");
    for (const Case& c : cases) {
        // HOME points to a directory that does not exist yet. If it exists after the run, the host
        // wrote there before it refused the options.
        std::string command = std::string("cd '") + dir.path() + "' && HOME='" + dir.path() + "home' '" +
                              QUILLORA_HOST_BINARY + "' --headless --no-sdk --abort-on-assert " + c.options +
                              " 2> stderr.txt";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64) << c.options;
        std::ifstream in(dir.path() + "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.reason), std::string::npos) << c.options << ": " << text.str();
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "home")) << c.options;
    }
}

}  // namespace
