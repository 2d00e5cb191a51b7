#pragma once
#include <string>

#include "Classes/Popup/ServiceWait.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace qe {
class Image;
class LayerColor;
class MenuItem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace qe
class FemaleAvatar;
class MaleAvatar;
class ScissorNode;
class TableViewExtend;

enum COVER_ID : int {
    COVER_ID_1 = 1,
    COVER_ID_2 = 2,
    COVER_ID_3 = 3,
    COVER_ID_4 = 4,
};

// The magazine-cover photo shoot: the dressed girl poses on one of four covers; the camera
// flashes, and the photo, drawn from the scene at that moment, is saved to the album or posted
// to Facebook. Opened from the home's camera button and left back to the home.
class CoverScene : public qe::Layer, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    static constexpr int kCoverCount = 4;
    // Tags of the messages the shoot shows.
    static constexpr int kApiFailTag = 11;
    static constexpr int kUploadDoneTag = 13;
    static constexpr int kSavedTag = 14;
    static constexpr int kSaveFailTag = 15;
    // The photo handed to Facebook, in the writable directory.
    static constexpr const char* kSnapFile = "snap.png";

    static qe::Scene* scene();
    static CoverScene* create();
    ~CoverScene() override;
    bool init() override;

    // Shows cover n and poses the girl for it; another id changes only the pictures.
    void setupCover(int coverID);
    void buttonCallBack(qe::Ref* sender);

    // The photo as it is now, drawn into a new render texture of the photo's size (autoreleased,
    // null when GL cannot make one).
    qe::RenderTexture* getRenderLayerTexture();
    // The same as an image for saving (autoreleased), or null.
    qe::Image* getRenderLayerImage();

    void popupDidAppear(qe::Ref* object);
    void fbImageUploadSuccess(qe::Ref* object);
    void tessaraCallBack_facebookApiDidFail(qe::Ref* object);
    void tessaraCallBack_facebookSessionDidFailWithError(qe::Ref* object);
    void tessaraCallBack_facebookDidCancelLogin(qe::Ref* object);

    unsigned int numberOfCellsInTableView(qe::TableView* table) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override;
    qe::Size cellSizeForTable(qe::TableView* table) override;
    void tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) override;
    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}

    int getCurrentCoverID() const { return currentCoverID_; }
    bool isMenuRaised() const { return menuRaised_; }
    bool isPostPending() const { return uploadWait_.isWaiting(); }
    qe::Sprite* getPhotoNode() const { return photoNode_; }
    qe::Sprite* getForeground() const { return foreground_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    MaleAvatar* getBfAvatar() const { return bfAvatar_; }
    qe::Layer* getMenuBar() const { return menuBar_; }
    qe::Layer* getResultLayer() const { return resultLayer_; }
    TableViewExtend* getCoverTable() const { return coverTable_; }
    qe::MenuItem* getBackButton() const { return backButton_; }
    qe::MenuItem* getCoverStripButton() const { return coverStripButton_; }
    qe::MenuItem* getTakePhotoButton() const { return takePhotoButton_; }
    qe::MenuItem* getSaveButton() const { return saveButton_; }
    qe::MenuItem* getPostButton() const { return postButton_; }
    std::string getDescription() const override { return "CoverScene"; }

private:
    CoverScene() : uploadWait_(this, "connect_fail_text") {}
    void buildPhoto();
    void buildMenuBar();
    void buildResultLayer();
    void observeNotifications();

    void moveMenuBar();
    void savePhoto();
    void postPhoto();
    void leave();
    // Back to browsing covers.
    void showMenuBar();
    // A message with one OK button.
    static void tell(const char* textKey, int tag);
    static void reportCameraEvent(const char* action, int coverID);
    void endPostWith(const char* failureTextKey);

    qe::Sprite* photoNode_ = nullptr;  // retained
    qe::Sprite* foreground_ = nullptr;
    ScissorNode* clip_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;  // retained
    MaleAvatar* bfAvatar_ = nullptr;  // retained
    qe::Layer* menuBar_ = nullptr;
    qe::Layer* resultLayer_ = nullptr;
    TableViewExtend* coverTable_ = nullptr;
    qe::MenuItem* backButton_ = nullptr;
    qe::MenuItem* coverStripButton_ = nullptr;
    qe::MenuItem* takePhotoButton_ = nullptr;
    qe::MenuItem* saveButton_ = nullptr;
    qe::MenuItem* postButton_ = nullptr;
    int currentCoverID_ = COVER_ID_1;
    bool menuRaised_ = false;
    bool menuMoving_ = false;
    ServiceWait uploadWait_;
};
