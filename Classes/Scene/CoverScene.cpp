/*
 * Runs the photo studio, where the player picks a cover, takes a photo, and saves it to the album
 * or posts it to Facebook. The picture is the tree under photoNode_, shown on screen through a
 * clip and drawn again into a texture when an image is needed. Two sets of controls take turns:
 * menuBar_ with the covers and the shutter, and resultLayer_ with save and post. The shutter's
 * popup switches to the second set by a notification, and showMenuBar() switches back. An upload
 * is answered by notifications as well, and uploadWait_ tells whether one is still awaited.
 */
#include "Classes/Scene/CoverScene.h"

#include <cstdio>
#include <vector>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/CustomNodes/ScissorNode.h"
#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/MaleAvatar.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/PhotoShootEffectPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Scene/HomeScene.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/SceneDetector.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/FacebookHelper.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/CoverCell.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/PhotoAlbum.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kUploadSuccess = "FB_UPLOAD_IMG_SUCCESS_NOTIFICATION";
// The SDK call the upload goes through; without it no answer would ever come.
const char* const kExecuteApiMethod = "tessara_facebookExecuteApi";
const char* const kExecuteApiSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

// The strip of covers waits below the screen with only its tabs showing, and rises on demand.
const qe::Vec2 kMenuBarLowered(0, -115), kMenuBarRaised(0, 0);
constexpr float kMenuBarSeconds = 0.3f, kMenuBarEaseRate = 0.1f;
// The tabs stand on the strip at y 118, so with the bar lowered by 115 they still start at y 3 and
// can be tapped.
constexpr float kStripHeight = 118;
const qe::Size kCoverCellSize(72, 94);

// How the girl poses: the beach cover shows her larger and lower.
constexpr float kPoseScale = 1.4f, kBeachPoseScale = 1.8f;
constexpr float kPoseDrop = 60, kBeachPoseDrop = 120;
constexpr float kDesignHeight = 480;

// The number is padded to two digits: cover 2 with "_bg" gives "cover/photo_02_bg.png".
std::string coverFile(int coverID, const char* suffix) {
    return qe::stringWithFormat("cover/photo_%02d%s.png", coverID, suffix);
}

// Sets no tag: buttonCallBack() compares the sender with the stored pointers, so the result has to
// be kept in a member.
qe::MenuItem* button(CoverScene* cover, const char* normal, const char* pressed) {
    return qe::MenuItemSprite::create(SpriteHelper::create(normal), SpriteHelper::create(pressed), cover,
                                      &CoverScene::buttonCallBack);
}
}  // namespace

qe::Scene* CoverScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    if (CoverScene* cover = create()) scene->addChild(cover);
    return scene;
}

CoverScene* CoverScene::create() {
    auto* cover = new CoverScene();
    if (!cover->init()) {
        cover->release();
        return nullptr;
    }
    cover->autorelease();
    return cover;
}

CoverScene::~CoverScene() {
    // observeNotifications() registers with two separate registries, so both must be cleared
    // before the scene is gone.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    TessaraCaller::removeAllObservers(this);
    qe::releaseAndNull(photoNode_);
    qe::releaseAndNull(avatar_);
    qe::releaseAndNull(bfAvatar_);
}

bool CoverScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Sprite* studio = SpriteHelper::create("cover/take_photo_ui_bg.png");
    studio->setPosition(ScreenPosition::visibleCenter());
    addChild(studio, 0, kInvalidTag);

    // The photo comes first because setupCover() below changes its nodes.
    buildPhoto();
    buildMenuBar();
    buildResultLayer();

    backButton_ = button(this, "general/back_00.png", "general/back_01.png");
    backButton_->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(19, -90));
    TouchesMenu* backMenu = TouchesMenu::createWithItem(backButton_);
    backMenu->setPosition(qe::Vec2(0, 0));
    addChild(backMenu, 2, kInvalidTag);

    observeNotifications();
    // Also gives the girl her first pose and hides the boyfriend that buildPhoto() may have added.
    setupCover(COVER_ID_1);
    return true;
}

void CoverScene::buildPhoto() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    // On a screen less than 480 pixels high the photo shrinks to fit it.
    const qe::GLView* view = qe::Director::getInstance()->getOpenGLView();
    // Without a view the design height stands in, which gives a scale of 1. A frame 360 pixels
    // high gives 360 / 480 = 0.75; taller screens do not enlarge the photo.
    const float frameHeight = view ? view->getFrameSize().height : kDesignHeight;
    const float a = frameHeight < kDesignHeight ? frameHeight / kDesignHeight : 1;

    photoNode_ = SpriteHelper::create(coverFile(COVER_ID_1, "_bg"));
    // A reference beside the one the clip holds, given back in the destructor.
    photoNode_->retain();
    const qe::Size photo = photoNode_->getContentSize();
    // Anchored at its corner, so that the scaled photo starts at the clip's origin.
    photoNode_->setAnchorPoint(qe::Vec2(0, 0));
    photoNode_->setPosition(qe::Vec2(0, 0));
    photoNode_->setScale(a);

    clip_ = ScissorNode::create();
    clip_->setAnchorPoint(qe::Vec2(0, 0));
    // Centres the photo at its scaled size: in a window 320 wide, a photo 300 wide at scale 1
    // starts at x 10.
    clip_->setPosition(qe::Vec2((window.width - a * photo.width) / 2, (window.height - a * photo.height) / 2));
    clip_->setContentSize(qe::Size(a * photo.width, photo.height));
    clip_->addChild(photoNode_);
    addChild(clip_, 1, kInvalidTag);

    qe::assignRetained(
        avatar_, TownScreen::addEquippedAvatar(photoNode_, qe::Vec2(photo.width / 2, photo.height / 2 - kPoseDrop),
                                               kPoseScale, 1));

    const int bfID = PlayerProfile::shareInstance()->getCurrentBFID();
    // -1 stands for having no current boyfriend.
    if (bfID != -1) {
        MaleAvatar* bf = MaleAvatar::create(bfID);
        // He is kept only when he has a skeleton, so a non-null bfAvatar_ has one; setupCover()
        // uses it without a test.
        if (bf->getSkeleton()) {
            qe::assignRetained(bfAvatar_, bf);
            photoNode_->addChild(bf->getSkeleton(), 0, kInvalidTag);
            bf->loopIdleAnimation();
        }
    }

    foreground_ = SpriteHelper::create(coverFile(COVER_ID_1, "_fg"));
    foreground_->setPosition(qe::Vec2(photo.width / 2, photo.height / 2));
    // Order 2 puts the foreground in front of the boyfriend, who is added at 0. As a child of
    // photoNode_ it is also part of the rendered picture.
    photoNode_->addChild(foreground_, 2, kInvalidTag);
}

void CoverScene::buildMenuBar() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    // Strip, tabs and table all hang on this one layer, so moveMenuBar() has a single node to
    // move.
    menuBar_ = qe::Layer::create();
    menuBar_->setPosition(kMenuBarLowered);

    qe::Sprite* strip = SpriteHelper::create("cover/photo_roll_bg.png");
    strip->setAnchorPoint(qe::Vec2(0, 0));
    strip->setPosition(ScreenPosition::visibleBottomLeft());
    menuBar_->addChild(strip);

    coverStripButton_ = button(this, "cover/photo_select_00.png", "cover/photo_select_01.png");
    coverStripButton_->setAnchorPoint(qe::Vec2(0, 0));
    coverStripButton_->setPosition(qe::Vec2(0, kStripHeight));
    takePhotoButton_ = button(this, "cover/take_photo_00.png", "cover/take_photo_01.png");
    takePhotoButton_->setAnchorPoint(qe::Vec2(0, 0));
    // Anchored at its left corner, so its width is taken off to bring it flush with the right
    // edge: 80 wide in a window of 320 starts at x 240.
    takePhotoButton_->setPosition(qe::Vec2(window.width - takePhotoButton_->getContentSize().width, kStripHeight));
    TouchesMenu* menu = TouchesMenu::create(coverStripButton_, takePhotoButton_);
    menu->setPosition(qe::Vec2(0, 0));
    menuBar_->addChild(menu);

    // Leaves 20 points free on both sides: the table is 40 narrower than the window and starts at
    // x 20.
    coverTable_ = TableViewExtend::create(this, qe::Size(window.width - 40, kStripHeight));
    coverTable_->setDirection(qe::ScrollViewDirection::HORIZONTAL);
    coverTable_->setPosition(qe::Vec2(20, 10));
    coverTable_->setDelegate(this);
    menuBar_->addChild(coverTable_);
    coverTable_->reloadData();
    addChild(menuBar_, 2, kInvalidTag);
}

void CoverScene::buildResultLayer() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    resultLayer_ = qe::Layer::create();
    // Stays hidden until popupDidAppear() reports that the photo was taken.
    resultLayer_->setVisible(false);
    qe::LayerColor* band = qe::LayerColor::create(qe::Color4B(48, 0, 17, 200), window.width, 50);
    // The band is 50 high and covers y 40 to 90, so the buttons at y 64 lie on it.
    band->setPosition(qe::Vec2(0, 40));
    resultLayer_->addChild(band);
    saveButton_ = button(this, "cover/save_photo_00.png", "cover/save_photo_01.png");
    saveButton_->setPosition(qe::Vec2(116, 64));
    postButton_ = button(this, "cover/post_on_fb_00.png", "cover/post_on_fb_01.png");
    postButton_->setPosition(qe::Vec2(215, 64));
    TouchesMenu* menu = TouchesMenu::create(saveButton_, postButton_);
    menu->setPosition(qe::Vec2(0, 0));
    resultLayer_->addChild(menu);
    addChild(resultLayer_, 2, kInvalidTag);
}

void CoverScene::observeNotifications() {
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->addObserver(this, &CoverScene::popupDidAppear, POPUP_DID_APPEAR);
    // Success arrives through the notification centre, while the three failures below arrive
    // through TessaraCaller.
    centre->addObserver(this, &CoverScene::fbImageUploadSuccess, kUploadSuccess);
    TessaraCaller::addObserver(this, &CoverScene::tessaraCallBack_facebookApiDidFail,
                               TESSARA_FACEBOOK_API_DID_FAIL_NOTIFICATION);
    TessaraCaller::addObserver(this, &CoverScene::tessaraCallBack_facebookSessionDidFailWithError,
                               TESSARA_FACEBOOK_SESSION_DID_FAIL_WITH_ERROR_NOTIFICATION);
    TessaraCaller::addObserver(this, &CoverScene::tessaraCallBack_facebookDidCancelLogin,
                               TESSARA_FACEBOOK_DID_CANCEL_LOGIN_NOTIFICATION);
}

void CoverScene::setupCover(int coverID) {
    // Changes the images of the existing sprites, so the avatars and the foreground stay in place
    // as children of the photo.
    SpriteHelper::setImage(photoNode_, coverFile(coverID, "_bg"));
    SpriteHelper::setImage(foreground_, coverFile(coverID, "_fg"));
    if (coverID < COVER_ID_1 || coverID > COVER_ID_4) return;
    // Remembered for the camera events that savePhoto() and postPhoto() report.
    currentCoverID_ = coverID;
    // Read after the image was changed, so the pose follows the new photo. At 480 high the girl
    // stands at y 240 - 60 = 180, or 240 - 120 = 120 on the beach cover.
    const qe::Size photo = photoNode_->getContentSize();
    const bool beach = coverID == COVER_ID_2;
    if (avatar_) {
        avatar_->getSkeleton()->setPosition(
            qe::Vec2(photo.width / 2, photo.height / 2 - (beach ? kBeachPoseDrop : kPoseDrop)));
        avatar_->getSkeleton()->setScale(beach ? kBeachPoseScale : kPoseScale);
    }
    // The covers are hers alone.
    if (bfAvatar_) bfAvatar_->getSkeleton()->setVisible(false);
}

// --- Buttons

void CoverScene::buttonCallBack(qe::Ref* sender) {
    // The shutter only shows the flash popup; popupDidAppear() does the rest. The back button has
    // two meanings: from the save and post buttons it returns to the covers, otherwise it leaves
    // for home.
    if (sender == coverStripButton_)
        moveMenuBar();
    else if (sender == takePhotoButton_)
        PhotoShootEffectPopup::create()->show();
    else if (sender == saveButton_)
        savePhoto();
    else if (sender == postButton_)
        postPhoto();
    else if (sender == backButton_)
        resultLayer_->isVisible() ? showMenuBar() : leave();
}

void CoverScene::moveMenuBar() {
    // A tap during the move would flip the state without moving the bar.
    if (menuMoving_) return;
    menuMoving_ = true;
    menuBar_->runAction(qe::Sequence::create(
        qe::EaseOut::create(qe::MoveTo::create(kMenuBarSeconds, menuRaised_ ? kMenuBarLowered : kMenuBarRaised),
                            kMenuBarEaseRate),
        qe::CallFunc::create([this] {
            // Flipped only when the move has ended, so the flag names the place where the bar
            // stands, and the target above is chosen from it.
            menuRaised_ = !menuRaised_;
            menuMoving_ = false;
        })));
}

// Undoes the switch made in popupDidAppear(). The bar's position is left alone, so a strip that
// was raised comes back raised.
void CoverScene::showMenuBar() {
    resultLayer_->setVisible(false);
    menuBar_->setVisible(true);
}

void CoverScene::leave() {
    // If no home scene results, the studio stays on screen.
    if (qe::Scene* home = SceneDetector::attachTo(HomeScene::scene())) qe::Director::getInstance()->replaceScene(home);
}

void CoverScene::popupDidAppear(qe::Ref* object) {
    // Other popups, such as the messages from tell(), post this notification too; only the
    // shutter's popup switches the controls.
    auto* flash = qe::as<PhotoShootEffectPopup>(object);
    if (!flash) return;
    menuBar_->setVisible(false);
    resultLayer_->setVisible(true);
    // The popup is told to hide once the controls are changed, so the save and post buttons are
    // already there when it goes.
    flash->hide();
}

// --- The photo

qe::RenderTexture* CoverScene::getRenderLayerTexture() {
    // Remembers how the photo stands on screen, because it is moved for the drawing.
    const qe::Vec2 position = photoNode_->getPosition();
    const qe::Vec2 anchor = photoNode_->getAnchorPoint();
    const float scale = photoNode_->getScale();
    // Drawn from the origin at scale 1, so the picture has the photo's own size on any screen: a
    // photo of 300 by 450 shown at 0.75 is still rendered at 300 by 450.
    photoNode_->setPosition(qe::Vec2(0, 0));
    photoNode_->setAnchorPoint(qe::Vec2(0, 0));
    photoNode_->setScale(1);
    const qe::Size size = photoNode_->getContentSize();
    qe::RenderTexture* picture = qe::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture) picture->renderNode(photoNode_);
    // Put back even when no texture could be made, since the same node is the one on screen.
    photoNode_->setPosition(position);
    photoNode_->setAnchorPoint(anchor);
    photoNode_->setScale(scale);
    return picture;
}

qe::Image* CoverScene::getRenderLayerImage() {
    qe::RenderTexture* picture = getRenderLayerTexture();
    // Null when there is no texture, which postPhoto() treats as a failed photo.
    return picture ? picture->newImage() : nullptr;
}

// The tag sets the messages of this screen apart. If the popup cannot be created the message is
// dropped and the caller goes on.
void CoverScene::tell(const char* textKey, int tag) {
    ConfirmPopup* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!message) return;
    message->setTag(tag);
    message->setString(PopupLayout::text(textKey));
    ServiceWait::showOnTop(message);
}

void CoverScene::reportCameraEvent(const char* action, int coverID) {
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create(action), "action");
    // The cover number is sent as text: cover 2 becomes "2".
    params->setObject(qe::String::create(std::to_string(coverID)), "background");
    TessaraCaller::reportTessaraAppEvent("camera_event", params);
}

void CoverScene::savePhoto() {
    // The player learns whether the photo is in the album; either way the shoot goes on.
    const bool saved = qe::PhotoAlbum::getInstance().saveImage(getRenderLayerImage());
    if (saved)
        tell("photo_save_text", kSavedTag);
    else
        tell("photo_save_fail_text", kSaveFailTag);
    // Brings back the covers and the shutter, so that another photo can be taken.
    showMenuBar();
    reportCameraEvent("save", currentCoverID_);
}

void CoverScene::postPhoto() {
    // One upload at a time: a second tap is ignored while the first still waits for its answer.
    if (uploadWait_.isWaiting()) return;
    const std::string path = qe::FileUtils::getInstance().getWritablePath() + kSnapFile;
    // Removes the former photo first, so that a failed write cannot leave it there to be read back
    // and posted.
    std::remove(path.c_str());
    qe::Image* image = getRenderLayerImage();
    std::vector<uint8_t> bytes;
    // The steps run in order and stop at the first that fails: render, write, read back, and a
    // test for an empty file. What is uploaded is the content of the file written.
    if (!image || !image->saveToFile(path) || !qe::FileUtils::getInstance().readFile(path, bytes) || bytes.empty()) {
        tell("photo_save_fail_text", kSaveFailTag);
        return;
    }
    // Tested before begin(): with no request sent there would be nothing to end the wait, and
    // later taps would be ignored.
    if (!TessaraCaller::hasSdkMethod(kExecuteApiMethod, kExecuteApiSignature)) {
        tell("connect_fail_text", kApiFailTag);
        return;
    }
    // Begun before the upload call, because endPostWith() ignores a failure that comes while
    // nothing is awaited, even one that came during the call.
    uploadWait_.begin();
    FacebookHelper::getInstance()->facebookUploadImage(bytes.data(), bytes.size(), nullptr);
    reportCameraEvent("upload", currentCoverID_);
}

// --- Facebook's answers

void CoverScene::fbImageUploadSuccess(qe::Ref*) {
    // Ends the wait so that postPhoto() accepts a tap again. The save and post buttons stay on
    // screen.
    uploadWait_.end();
    tell("fb_image_text", kUploadDoneTag);
    TessaraCaller::reportTessaraAppEvent("Sharephototofacebook");
}

void CoverScene::endPostWith(const char* failureTextKey) {
    // Answers to requests made elsewhere in the game are not this screen's business.
    if (!uploadWait_.isWaiting()) return;
    // Ended before the message, so a second failure for the same upload stops at the test above
    // and the player is told once.
    uploadWait_.end();
    tell(failureTextKey, kApiFailTag);
}

// The three failures share one text and one path, so whichever comes first closes the request.
void CoverScene::tessaraCallBack_facebookApiDidFail(qe::Ref*) { endPostWith("connect_fail_text"); }

// A refused or abandoned login posts nothing: the player is told so rather than left guessing.
void CoverScene::tessaraCallBack_facebookSessionDidFailWithError(qe::Ref*) { endPostWith("connect_fail_text"); }

void CoverScene::tessaraCallBack_facebookDidCancelLogin(qe::Ref*) { endPostWith("connect_fail_text"); }

// --- The strip of covers

unsigned int CoverScene::numberOfCellsInTableView(qe::TableView*) { return kCoverCount; }

qe::Size CoverScene::cellSizeForTable(qe::TableView*) { return kCoverCellSize; }

qe::TableViewCell* CoverScene::tableCellAtIndex(qe::TableView* table, unsigned int idx) {
    // Takes a cell that has scrolled out of use when the table has one, and makes a new one
    // otherwise.
    auto* cell = dynamic_cast<CoverCell*>(table->dequeueCell());
    if (!cell) cell = CoverCell::create();
    // Done for reused cells too, since they still show their former cover. Indexes count from 0
    // and covers from 1, so index 0 shows cover 1.
    cell->initWithCoverID(static_cast<int>(idx) + 1);
    return cell;
}

void CoverScene::tableCellTouched(qe::TableView*, qe::TableViewCell* cell) {
    // The same shift as in tableCellAtIndex(), so the cover set up is the one the touched cell
    // shows: index 3 gives cover 4.
    setupCover(static_cast<int>(cell->getIdx()) + 1);
}
