/*
 * Saves tiny images through the photo album, reads the files back to check their names and pixels,
 * and checks that bad saves fail. The writable path, the clock and the album are shared by the
 * whole process, so the fixture points them at a temporary directory and a fixed time, which makes
 * file names predictable, and resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/ui/PhotoAlbum.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/TemporaryDirectory.h"

using namespace qe;

namespace {

class PhotoAlbumTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line replaces it.
        previousWritable_ = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(dir_.path() + "data/");
        Clock::setManual(1700000000);
    }
    void TearDown() override {
        PhotoAlbum::getInstance().setDirectory("");
        FileUtils::getInstance().setWritablePath(previousWritable_);
        Clock::setReal();
        // No frame loop runs in these tests, so the autoreleased images are let go by hand.
        AutoreleasePool::getInstance().drain();
    }
    // Eight bytes make 2 × 1 pixels of four channels: the given red at full alpha, then blue at
    // alpha 128. The red value tells saved pictures apart.
    static Image* picture(uint8_t red) {
        return Image::createWithRawData(std::vector<uint8_t>{red, 0, 0, 255, 0, 0, 255, 128}, 2, 1);
    }

    testsupport::TemporaryDirectory dir_;
    std::string previousWritable_;
};

TEST_F(PhotoAlbumTest, PhotosGoToTheAlbumDirectoryAsNewFilesEachTime) {
    PhotoAlbum& album = PhotoAlbum::getInstance();
    EXPECT_EQ(album.getDirectory(), dir_.path() + "data/album/");
    std::string first, second;
    ASSERT_TRUE(album.saveImage(picture(200), &first));
    ASSERT_TRUE(album.saveImage(picture(100), &second));  // the same second: a new name
    EXPECT_EQ(first, dir_.path() + "data/album/photo_1700000000.png");
    EXPECT_EQ(second, dir_.path() + "data/album/photo_1700000000_2.png");

    Image* back = Image::create();
    // Read after both saves, so a red of 200 shows that the second did not overwrite the first.
    ASSERT_TRUE(back->initWithImageFile(first));
    EXPECT_EQ(back->getWidth(), 2);
    EXPECT_EQ(back->getPixel(0, 0), Color4B(200, 0, 0, 255));
    EXPECT_EQ(back->getPixel(1, 0), Color4B(0, 0, 255, 128));
    ASSERT_TRUE(back->initWithImageFile(second));
    EXPECT_EQ(back->getPixel(0, 0), Color4B(100, 0, 0, 255));

    // Given without a closing slash, which the album adds. The plain name is free again in this
    // directory, so no number follows it.
    album.setDirectory(dir_.path() + "Pictures");
    std::string elsewhere;
    ASSERT_TRUE(album.saveImage(picture(1), &elsewhere));
    EXPECT_EQ(elsewhere, dir_.path() + "Pictures/photo_1700000000.png");
}

TEST_F(PhotoAlbumTest, NothingToSaveOrNowhereToSaveItFails) {
    PhotoAlbum& album = PhotoAlbum::getInstance();
    {
        qtest::ExpectEngineAssertion refused("PhotoAlbum: no picture to save");
        EXPECT_FALSE(album.saveImage(static_cast<const Image*>(nullptr)));
        EXPECT_FALSE(album.saveImage(Image::create()));
        EXPECT_EQ(refused.count(), 2);
    }
    // A file where the album directory should be.
    std::ofstream(dir_.path() + "blocked") << "x";
    album.setDirectory(dir_.path() + "blocked");
    // A marker value: a failed save must leave the caller's path as it was.
    std::string path = "untouched";
    qtest::ExpectEngineError blocked("PhotoAlbum: cannot create");
    EXPECT_FALSE(album.saveImage(picture(5), &path));
    EXPECT_EQ(path, "untouched");
}

}  // namespace
