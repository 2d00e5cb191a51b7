/*
 * Plays through the photo shoot screen as a user would: choosing a cover, taking the photo, then
 * saving or posting it, or going back. Button presses are delivered by calling the scene's
 * callback with the button as sender, and frames are run by hand so that animations and popups
 * advance predictably. Results are checked in the scene's state, in the message popup in front and
 * in the files written. Taking a photo only leads from browsing to the result state; the picture
 * is rendered when it is saved or posted. The player profile and the photo album are shared
 * instances, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/MaleAvatar.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/PhotoShootEffectPopup.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/Scene/HomeScene.h"
#include "Classes/SceneDetector.h"
#include "Classes/UI/CoverCell.h"
#include "engine/base/Array.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PhotoAlbum.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GameScreenTest.h"

namespace {

namespace fs = std::filesystem;

class CoverSceneTest : public qtest::GameScreenTest {
protected:
    // A new profile keeps one test's choices, such as the boyfriend, from reaching the next.
    void SetUp() override {
        GameScreenTest::SetUp();
        PlayerProfile::shareInstance()->newProfile();
        qe::PhotoAlbum::getInstance().setDirectory("");
    }
    // The album directory is reset here as well, because one test points it at a path that cannot
    // be created and the album outlives the fixture.
    void TearDown() override {
        qe::PhotoAlbum::getInstance().setDirectory("");
        GameScreenTest::TearDown();
    }
    // Adds the cover to the fixture's scene and runs two frames, so that tests start from a screen
    // that has been updated and drawn.
    CoverScene* openCover() {
        CoverScene* cover = CoverScene::create();
        EXPECT_NE(cover, nullptr);
        scene->addChild(cover);
        runFrames(2);
        return cover;
    }
    // Through the flash into the result state.
    void takePhoto(CoverScene* cover) {
        // The scene tells its buttons apart by the sender, so the button itself is passed.
        cover->buttonCallBack(cover->getTakePhotoButton());
        settle();
    }
    // The message in front: its tag and text, or -1 when there is none.
    int frontMessageTag(std::string* text = nullptr) {
        // Popups need frames to arrive, so this settles first and callers need not. A front popup
        // of another type also counts as no message.
        settle();
        auto* message = frontAs<ConfirmPopup>();
        if (!message) return -1;
        if (text) *text = message->getString();
        return message->getTag();
    }
    std::vector<fs::path> albumPhotos() const {
        std::vector<fs::path> photos;
        const std::string album = qe::PhotoAlbum::getInstance().getDirectory();
        // Before the first save the folder may not exist, and iterating over a missing directory
        // would throw. The order of the entries is unspecified, so callers rely on the count or on
        // a single file.
        if (fs::is_directory(album))
            for (const auto& entry : fs::directory_iterator(album)) photos.push_back(entry.path());
        return photos;
    }
    // A file that cannot be opened gives an empty vector, not an error, so callers that need the
    // file must check for that.
    static std::vector<uint8_t> fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Pixels of two same-sized images that differ by more than `tolerance` in some channel, over
    // the rows [top, bottom) counted from the top.
    static int differingPixels(const qe::Image* a, const qe::Image* b, int top, int bottom, int tolerance) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < a->getWidth(); ++x) {
                const qe::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                    std::abs(p.b - q.b) > tolerance)
                    ++count;
            }
        return count;
    }
};

TEST_F(CoverSceneTest, EachCoverShowsItsPicturesAndPosesTheGirlForIt) {
    CoverScene* cover = openCover();
    const qe::Size photo = cover->getPhotoNode()->getContentSize();
    ASSERT_EQ(photo, qe::Size(320, 480));
    // Cover 2 comes first and last, so a drop or scale that added up from cover to cover would
    // show on the second visit. The other three covers share one pose.
    struct Case {
        int cover;
        float drop, scale;
    } cases[] = {{2, 120, 1.8f}, {1, 60, 1.4f}, {4, 60, 1.4f}, {3, 60, 1.4f}, {2, 120, 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cover " + std::to_string(c.cover));
        cover->setupCover(c.cover);
        SkeletonExt* girl = cover->getAvatar()->getSkeleton();
        EXPECT_EQ(cover->getCurrentCoverID(), c.cover);
        // The photo's centre is (160, 240), so a drop of 120 puts her at (160, 120) and a drop of
        // 60 at (160, 180).
        EXPECT_EQ(girl->getPosition(), qe::Vec2(photo.width / 2, photo.height / 2 - c.drop));
        EXPECT_FLOAT_EQ(girl->getScale(), c.scale);
        const std::string id = "cover/photo_0" + std::to_string(c.cover);
        EXPECT_NE(cover->getPhotoNode()->getImageFile().find(id + "_bg.png"), std::string::npos);
        EXPECT_NE(cover->getForeground()->getImageFile().find(id + "_fg.png"), std::string::npos);
    }
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

TEST_F(CoverSceneTest, TheBoyfriendAtHomeIsOnNoCover) {
    // Set before the scene is created, so that it is built for a player who has a boyfriend. His
    // avatar then exists, and the loop checks that no cover makes it visible.
    PlayerProfile::shareInstance()->setCurrentBFID(1);
    CoverScene* cover = openCover();
    ASSERT_NE(cover->getBfAvatar(), nullptr);
    for (int id = 1; id <= CoverScene::kCoverCount; ++id) {
        cover->setupCover(id);
        EXPECT_FALSE(cover->getBfAvatar()->getSkeleton()->isVisible()) << "cover " << id;
    }
}

TEST_F(CoverSceneTest, TappingAThumbnailChoosesItsCoverAndCellsReuseTheirPicture) {
    CoverScene* cover = openCover();
    CoverCell* cell = CoverCell::create();
    // The same cell is filled twice, as a table does when it recycles cells. One child showing
    // picture 4 means that the second call replaced the picture instead of stacking another on
    // top.
    cell->initWithCoverID(3);
    cell->initWithCoverID(4);
    EXPECT_EQ(cell->getChildrenCount(), 1u);
    auto* thumbnail = dynamic_cast<qe::Sprite*>(cell->getChildByTag(CoverCell::kThumbnailTag));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_NE(thumbnail->getImageFile().find("cover/photo_04.png"), std::string::npos);

    // Table rows count from 0 and covers from 1, so row 1 is cover 2.
    auto* shown = dynamic_cast<CoverCell*>(cover->tableCellAtIndex(cover->getCoverTable(), 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getCoverID(), 2);
    // The cell was fetched directly and not through the table, so its index is set by hand before
    // the touch.
    shown->setIdx(1);
    cover->tableCellTouched(cover->getCoverTable(), shown);
    EXPECT_EQ(cover->getCurrentCoverID(), 2);
}

TEST_F(CoverSceneTest, TheCoverStripRisesAndLowersAndATapDuringTheMoveIsIgnored) {
    CoverScene* cover = openCover();
    EXPECT_EQ(cover->getMenuBar()->getPosition(), qe::Vec2(0, -115));
    cover->buttonCallBack(cover->getCoverStripButton());
    // Five frames leave the strip still moving when the second tap comes. If that tap counted, the
    // strip would not end up raised at (0, 0).
    runFrames(5);
    cover->buttonCallBack(cover->getCoverStripButton());
    runFrames(25);
    EXPECT_TRUE(cover->isMenuRaised());
    EXPECT_EQ(cover->getMenuBar()->getPosition(), qe::Vec2(0, 0));
    cover->buttonCallBack(cover->getCoverStripButton());
    runFrames(25);
    EXPECT_FALSE(cover->isMenuRaised());
    EXPECT_EQ(cover->getMenuBar()->getPosition(), qe::Vec2(0, -115));
}

TEST_F(CoverSceneTest, TheFlashLeadsToTheResultAndBackLeadsToBrowsingThenHome) {
    CoverScene* cover = openCover();
    cover->buttonCallBack(cover->getTakePhotoButton());
    // One frame is enough for the flash to be in front but not for it to fade.
    runFrames(1);
    EXPECT_NE(frontAs<PhotoShootEffectPopup>(), nullptr);
    settle();
    EXPECT_EQ(front(), nullptr);  // the flash has faded
    EXPECT_TRUE(cover->getResultLayer()->isVisible());
    EXPECT_FALSE(cover->getMenuBar()->isVisible());
    EXPECT_TRUE(albumPhotos().empty());  // nothing is captured by the flash itself

    // The first press leaves only the result state, so the same scene must still be running; the
    // second press, made while browsing, leaves the scene.
    cover->buttonCallBack(cover->getBackButton());
    EXPECT_FALSE(cover->getResultLayer()->isVisible());
    EXPECT_TRUE(cover->getMenuBar()->isVisible());
    EXPECT_EQ(qe::Director::getInstance()->getRunningScene(), scene);

    cover->buttonCallBack(cover->getBackButton());
    runFrames(1);
    qe::Scene* running = qe::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, scene);
    bool home = false, detector = false;
    // The new scene has to hold both the home screen and the detector; their order among the
    // children does not matter.
    for (qe::Ref* child : *running->getChildren()) {
        home |= dynamic_cast<HomeScene*>(child) != nullptr;
        detector |= dynamic_cast<SceneDetector*>(child) != nullptr;
    }
    EXPECT_TRUE(home);
    EXPECT_TRUE(detector);
}

TEST_F(CoverSceneTest, TheSavedPhotoIsThePictureOnScreenWithTheGirlInIt) {
    CoverScene* cover = openCover();
    cover->setupCover(3);
    takePhoto(cover);
    // The screen as drawn now, then the save, with no frame between them (the girl moves).
    qe::RenderTexture* screen = qe::RenderTexture::create(320, 480);
    ASSERT_NE(screen, nullptr);
    screen->beginWithClear(0, 0, 0, 1);
    screen->renderNode(scene);
    screen->end();
    qe::Image* onScreen = screen->newImage();
    // The photo is written during this call, which is why the album can be read straight
    // afterwards without running a frame.
    cover->buttonCallBack(cover->getSaveButton());

    const std::vector<fs::path> photos = albumPhotos();
    ASSERT_EQ(photos.size(), 1u);
    qe::Image* saved = qe::Image::create();
    ASSERT_TRUE(saved->initWithImageFile(photos[0].string()));
    ASSERT_EQ(saved->getWidth(), 320);
    ASSERT_EQ(saved->getHeight(), 480);
    // Between the back button and the band of the save and post buttons nothing of the shoot's
    // own covers the photo; the band itself is on screen only.
    EXPECT_EQ(differingPixels(saved, onScreen, 130, 390, 2), 0);
    // The band from 390 to 440 has 320 x 50 = 16000 pixels, and more than 12800 of them, four
    // fifths, must differ. That shows the buttons were left out of the saved photo.
    EXPECT_GT(differingPixels(saved, onScreen, 390, 440, 2), 320 * 40);

    SkeletonExt* girl = cover->getAvatar()->getSkeleton();
    // Rendering the same cover without her gives a reference picture. If she were missing from the
    // saved photo too, the two would hardly differ; more than 5000 of the 153600 pixels have to.
    girl->setVisible(false);
    qe::Image* withoutHer = cover->getRenderLayerImage();
    girl->setVisible(true);
    ASSERT_NE(withoutHer, nullptr);
    EXPECT_GT(differingPixels(saved, withoutHer, 0, 480, 8), 5000);

    std::string text;
    EXPECT_EQ(frontMessageTag(&text), CoverScene::kSavedTag);
    EXPECT_EQ(text, "Your photo has been saved to the album.");
    // A successful save closes the result and returns to browsing.
    EXPECT_TRUE(cover->getMenuBar()->isVisible());
    EXPECT_FALSE(cover->getResultLayer()->isVisible());
}

TEST_F(CoverSceneTest, TwoPhotosInOneSecondAreTwoFiles) {
    CoverScene* cover = openCover();
    takePhoto(cover);
    cover->buttonCallBack(cover->getSaveButton());
    settle();
    const std::vector<fs::path> first = albumPhotos();
    ASSERT_EQ(first.size(), 1u);
    // The first photo's bytes are kept because a count of two alone would not reveal that the
    // first file had been rewritten.
    const std::vector<uint8_t> firstBytes = fileBytes(first[0].string());
    cover->setupCover(2);
    takePhoto(cover);
    cover->buttonCallBack(cover->getSaveButton());
    settle();
    EXPECT_EQ(albumPhotos().size(), 2u);
    EXPECT_EQ(fileBytes(first[0].string()), firstBytes);
}

TEST_F(CoverSceneTest, APhotoThatCannotBeWrittenIsReportedAndTheShootGoesOn) {
    const std::string blocked = qe::FileUtils::getInstance().getWritablePath() + "not_a_folder";
    // A regular file now stands where a folder is needed, so the album below it cannot be created.
    // The temporary stream closes at the end of the statement, which puts the file on disk before
    // the album is tried.
    std::ofstream(blocked) << "x";
    qe::PhotoAlbum::getInstance().setDirectory(blocked + "/album");
    CoverScene* cover = openCover();
    takePhoto(cover);
    {
        qtest::ExpectEngineError blockedAlbum("PhotoAlbum: cannot create", 1);
        cover->buttonCallBack(cover->getSaveButton());
    }
    std::string text;
    EXPECT_EQ(frontMessageTag(&text), CoverScene::kSaveFailTag);
    EXPECT_EQ(text, "The photo could not be saved. Please free some space and try again.");
    // A failed save returns to browsing just as a successful one does, so the player is not stuck
    // in the result.
    EXPECT_TRUE(cover->getMenuBar()->isVisible());
    // Closes the failure message, so the tag read at the end belongs to the second save.
    frontAs<ConfirmPopup>()->buttonPressed(nullptr);
    settle();
    // Nothing else was lost: another cover can be shot and saved once the album can be written.
    qe::PhotoAlbum::getInstance().setDirectory("");
    takePhoto(cover);
    cover->buttonCallBack(cover->getSaveButton());
    EXPECT_EQ(frontMessageTag(), CoverScene::kSavedTag);
    EXPECT_EQ(albumPhotos().size(), 1u);
}

TEST_F(CoverSceneTest, PostingWritesTheSnapFileAfreshAndWithoutTheSdkSaysTheConnectionFailed) {
    CoverScene* cover = openCover();
    const std::string snap = qe::FileUtils::getInstance().getWritablePath() + CoverScene::kSnapFile;
    takePhoto(cover);
    cover->buttonCallBack(cover->getPostButton());
    std::string text;
    EXPECT_EQ(frontMessageTag(&text), CoverScene::kApiFailTag);
    EXPECT_EQ(text, "Connection failed. Please try again later.");
    // The failed attempt must not stay pending, or later failure answers would be taken for its
    // own.
    EXPECT_FALSE(cover->isPostPending());
    EXPECT_TRUE(cover->getResultLayer()->isVisible());  // posting stays in the result
    // Read now, because the second post writes to the same path.
    const std::vector<uint8_t> first = fileBytes(snap);
    qe::Image* firstImage = qe::Image::create();
    ASSERT_TRUE(firstImage->initWithImageData(first.data(), first.size()));
    EXPECT_EQ(firstImage->getWidth(), 320);
    frontAs<ConfirmPopup>()->buttonPressed(nullptr);
    settle();

    // Posting did not leave the result state, so the cover can be changed and posted again without
    // another photo. Different bytes then show that the picture is rendered anew for each post.
    cover->setupCover(2);
    cover->buttonCallBack(cover->getPostButton());
    settle();
    const std::vector<uint8_t> second = fileBytes(snap);
    // Needed beside the comparison below, since a missing or empty file would also differ from the
    // first.
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first);
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(snap + ".tmp"));
}

TEST_F(CoverSceneTest, FacebookAnswersOnlyTouchAPostInProgressButSuccessIsAlwaysTold) {
    CoverScene* cover = openCover();
    takePhoto(cover);
    // A failure of someone else's request (none of ours is pending) shows nothing.
    cover->tessaraCallBack_facebookApiDidFail(nullptr);
    cover->tessaraCallBack_facebookSessionDidFailWithError(nullptr);
    EXPECT_EQ(frontMessageTag(), -1);

    // Success arrives through the notification centre, and it is reported even though no post is
    // pending, unlike the failures above.
    qe::NotificationCenter::getInstance()->postNotification("FB_UPLOAD_IMG_SUCCESS_NOTIFICATION", nullptr);
    std::string text;
    EXPECT_EQ(frontMessageTag(&text), CoverScene::kUploadDoneTag);
    EXPECT_EQ(text, "Your photo has been shared on Facebook!");
}

}  // namespace
