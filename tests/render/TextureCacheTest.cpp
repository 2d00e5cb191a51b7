/*
 * Checks how the texture cache shares, loads, replaces and drops textures, both at once and
 * through its worker thread. Each test starts with a fresh resource directory holding two good
 * pictures and one broken one. Asynchronous requests answer through the main thread's queue, so a
 * test has to call drainAsyncLoads before it looks at the results. The cache is one shared
 * instance, and TearDown empties it while the GL fixture is still up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;

namespace {

class TextureCacheTest : public qtest::GLTest {
protected:
    void SetUp() override {
        qtest::GLTest::SetUp();
        dir_ = qtest::freshTestDirectory("TextureCacheTest");
        FileUtils::getInstance().setResourceRoot(dir_);
        // The two pictures differ in width, 4 against 2, so a mix-up shows in the size as well.
        qtest::writeSolidPNG(dir_ + "red.png", 4, 2, Color4B(255, 0, 0, 255));
        qtest::writeSolidPNG(dir_ + "blue.png", 2, 2, Color4B(0, 0, 255, 255));
        // The file exists but can't be decoded, which takes a different failure path from a
        // missing one. The temporary stream closes at the end of the statement, so the text is on
        // disk before any load.
        std::ofstream(dir_ + "notes.png") << "this is not a picture";
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setResourceRoot("");
        qtest::GLTest::TearDown();
    }
    // Runs main-thread work until every asynchronous load has called back.
    void drainAsyncLoads() {
        // A load that never finishes ends the wait after ten seconds, and the caller's check on
        // the number of answers then fails instead of the run hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (TextureCache::getInstance().getPendingAsyncCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            // Callbacks run here, on the test's own thread; the short sleep below leaves the
            // worker time to go on.
            MainThreadQueue::runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Picks up what was queued after the loop's last pass, or when the loop wasn't entered at
        // all.
        MainThreadQueue::runPending();
    }
    std::string dir_;
    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, SynchronousLoadIsSharedByNameAndByFullPath) {
    Texture2D* red = cache.addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelsWide(), 4);
    EXPECT_EQ(red->getPath(), "red.png");
    EXPECT_EQ(cache.addImage("red.png"), red);
    // The bare name and the full path lead to one entry, so the count below stays at 1.
    EXPECT_EQ(cache.addImage(dir_ + "red.png"), red);
    EXPECT_EQ(cache.textureForKey("red.png"), red);
    EXPECT_EQ(cache.textureForKey(dir_ + "red.png"), red);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ResourceNamesResolveAfreshWhenTheResourceSetChanges) {
    std::filesystem::create_directories(dir_ + "sd");
    std::filesystem::create_directories(dir_ + "hd");
    qtest::writeSolidPNG(dir_ + "sd/bg.png", 2, 2, Color4B(1, 2, 3, 255));
    qtest::writeSolidPNG(dir_ + "hd/bg.png", 4, 4, Color4B(1, 2, 3, 255));
    FileUtils& files = FileUtils::getInstance();
    // The same name now means sd/bg.png, and hd/bg.png after the next switch. Had the cache gone
    // by the bare name alone, the second load would have returned the 2-pixel texture.
    files.setResourceDirectory("sd");
    Texture2D* sd = cache.addImage("bg.png");
    files.setResourceDirectory("hd");
    Texture2D* hd = cache.addImage("bg.png");
    // Put back before the ASSERT, which may leave the test early.
    files.setResourceDirectory("");
    ASSERT_TRUE(sd && hd);
    EXPECT_EQ(sd->getPixelsWide(), 2);
    EXPECT_EQ(hd->getPixelsWide(), 4);

    // A remembered name whose file has gone is a clean failure once its texture was dropped.
    Texture2D* red = cache.addImage("red.png");
    ASSERT_NE(red, nullptr);
    // Needed for the failure: while the texture is cached, the name would be answered without
    // touching the file.
    cache.removeTexture(red);
    std::filesystem::remove(dir_ + "red.png");
    // The message is about reading, not about a missing image: the name still resolves, and the
    // failure comes when the file is opened.
    qtest::ExpectEngineError gone("cannot read the image file");
    EXPECT_EQ(cache.addImage("red.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingAndNonPNGFilesGiveNullAndCacheNothing) {
    qtest::ExpectEngineError missing("no image file");
    qtest::ExpectEngineError notAPicture("Image: not a PNG image");
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    EXPECT_EQ(cache.addImage("notes.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    // The absent file and the empty name make the two reports; notes.png is found and fails later,
    // in decoding.
    EXPECT_EQ(missing.count(), 2);
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsynchronousLoadCallsBackOnTheMainThreadWithTheDefaultFormatOfTheRequest) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Makes the test's thread the main one, so the thread check in the callback has something
    // definite to compare with.
    MainThreadQueue::markCurrentThreadAsMain();
    std::vector<std::string> order;
    Texture2D* red = nullptr;
    Texture2D::PixelFormat saved = Texture2D::getDefaultPixelFormat();
    qtest::ExpectEngineError missing("no image file \"absent.png\"");
    qtest::ExpectEngineError notAPicture("Image: not a PNG image");
    // The format in force at the time of the request is the one that counts. It changes twice more
    // before the load is collected, and red must still come out as RGBA4444.
    Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGBA4444);
    cache.addImageAsync("red.png", [&](Texture2D* t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        order.push_back("red");
        red = t;
    });
    Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGB565);
    // A failed load calls back too, with null, so a caller waiting for an answer always gets one
    // here.
    cache.addImageAsync("absent.png", [&](Texture2D* t) {
        EXPECT_EQ(t, nullptr);
        order.push_back("absent");
    });
    cache.addImageAsync("notes.png", [&](Texture2D* t) {
        EXPECT_EQ(t, nullptr);
        order.push_back("notes");
    });
    Texture2D::setDefaultPixelFormat(saved);
    // Holds even if the worker has already finished, since nothing has run the queue yet.
    EXPECT_TRUE(order.empty()) << "callbacks must wait for the main thread's queue";
    // The callbacks write to locals of this test by reference, so they have to run before it
    // returns.
    drainAsyncLoads();
    ASSERT_EQ(order.size(), 3u);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    EXPECT_EQ(cache.textureForKey("red.png"), red);
    EXPECT_EQ(cache.addImage("red.png"), red);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AsynchronousLoadOfACachedOrTwiceRequestedFileGivesTheSameTexture) {
    Texture2D* blue = cache.addImage("blue.png");
    std::vector<Texture2D*> answers;
    // Already cached, but the answer still arrives through the queue and not inside the call, as
    // the empty list below shows.
    cache.addImageAsync("blue.png", [&](Texture2D* t) { answers.push_back(t); });
    cache.addImageAsync("red.png", [&](Texture2D* t) { answers.push_back(t); });
    cache.addImageAsync("red.png", [&](Texture2D* t) { answers.push_back(t); });
    EXPECT_TRUE(answers.empty());
    drainAsyncLoads();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], blue);
    EXPECT_NE(answers[1], nullptr);
    // Two requests for one file end in one texture; with blue that makes two in the cache.
    EXPECT_EQ(answers[1], answers[2]);
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

// A load asked for while the worker has the same file takes the worker's pixels (in its own
// pixel format) instead of decoding it again; the asynchronous caller gets that texture.
TEST_F(TextureCacheTest, ALoadOfAFileTheWorkerHasTakesItsPixelsAndBothGetOneTexture) {
    // One decode of the broken file, and so one report, though it is asked for twice.
    qtest::ExpectEngineError notAPicture("Image: not a PNG image", 1);
    const Texture2D::PixelFormat saved = Texture2D::getDefaultPixelFormat();
    std::vector<Texture2D*> answers;
    Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGBA4444);
    for (const char* name : {"red.png", "notes.png"})
        cache.addImageAsync(name, [&](Texture2D* t) { answers.push_back(t); });
    // The default is restored between the requests and the direct loads, so the two sides ask for
    // different formats and the check below can tell whose was used.
    Texture2D::setDefaultPixelFormat(saved);
    // No drain in between: the asynchronous request for this file hasn't called back yet.
    Texture2D* red = cache.addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelsWide(), 4);
    EXPECT_EQ(red->getPixelsHigh(), 2);
    EXPECT_EQ(red->getPixelFormat(), saved);
    EXPECT_EQ(cache.addImage("notes.png"), nullptr);
    drainAsyncLoads();
    ASSERT_EQ(answers.size(), 2u);
    // The earlier caller gets the texture made by the direct load, in that load's format and not
    // in the RGBA4444 it asked under.
    EXPECT_EQ(answers[0], red);
    EXPECT_EQ(answers[1], nullptr);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, DecodedImagesLiveUnderTheirKey) {
    // Four bytes are one RGBA pixel. No file of the key's name was written, so the key is purely a
    // label.
    Image* image = Image::createWithRawData({0, 255, 0, 255}, 1, 1);
    Texture2D* keyed = cache.addImage(image, "20025550item/top_1.png");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache.textureForKey("20025550item/top_1.png"), keyed);
    // The key is taken, so the first texture comes back and the second image is ignored.
    EXPECT_EQ(cache.addImage(Image::createWithRawData({1, 1, 1, 1}, 1, 1), "20025550item/top_1.png"), keyed);
    EXPECT_EQ(cache.addImage(nullptr, "other"), nullptr);
    cache.removeTextureForKey("20025550item/top_1.png");
    EXPECT_EQ(cache.textureForKey("20025550item/top_1.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesSomebodyHolds) {
    Texture2D* red = cache.addImage("red.png");
    Texture2D* blue = cache.addImage("blue.png");
    ASSERT_TRUE(red && blue);
    // Red now has two holders, the cache and this test; blue has the cache alone and is dropped by
    // the sweep.
    red->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("red.png"), red);
    EXPECT_EQ(cache.textureForKey("blue.png"), nullptr);
    cache.removeTexture(red);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // Removing a texture gives up the cache's reference and nothing else, so the one taken above
    // remains until the release below.
    EXPECT_EQ(red->getReferenceCount(), 1u);
    red->release();
}

}  // namespace
