// The cover shoot in every language: each message a photo can end in, after the shoot's own
// buttons (and, for the post, the answer the services give).
#include <gtest/gtest.h>

#include "Classes/Scene/CoverScene.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PhotoAlbum.h"
#include "tests/support/GLTest.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

class CoverTextsTest : public qtest::ScreenTextsTest {
protected:
    CoverTextsTest() : ScreenTextsTest("cover_texts") {}
    void TearDown() override {
        PhotoAlbum::getInstance().setDirectory("");
        ScreenTextsTest::TearDown();
    }
    // The shoot with its photo taken, the save and post buttons showing.
    CoverScene* photoTaken() {
        CoverScene* cover = addScreen(CoverScene::create());
        runFrames(2);
        cover->buttonCallBack(cover->getTakePhotoButton());
        settle();
        return cover;
    }
};

TEST_P(CoverTextsTest, EveryCoverShootTextFitsItsPanelAndReads) {
    checkScreens({
        {"cover_saved",
         [&] {
             PhotoAlbum::getInstance().setDirectory(qtest::freshTestDirectory("cover_album"));
             CoverScene* cover = photoTaken();
             cover->buttonCallBack(cover->getSaveButton());
         }},
        {"cover_not_saved",
         [&] {
             PhotoAlbum::getInstance().setDirectory("");
             CoverScene* cover = photoTaken();
             cover->buttonCallBack(cover->getSaveButton());
         }},
        {"cover_post_unreachable",
         [&] {
             CoverScene* cover = photoTaken();
             cover->buttonCallBack(cover->getPostButton());
         }},
        {"cover_posted", [&] { photoTaken()->fbImageUploadSuccess(nullptr); }},
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CoverTextsTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
