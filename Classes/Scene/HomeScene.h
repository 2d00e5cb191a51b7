#pragma once
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextFieldTTF.h"

namespace qe {
class MenuItem;
class Scene;
}  // namespace qe
class ClosetLayer;
class CustomScrollView;
class FemaleAvatar;
class MaleAvatar;
class TouchesMenu;

// The player's room: the girl (and the boyfriend she invited home, if any), her editable name, a
// menu bar that slides in from the left with the closet and the photo shoot, and the gift box of
// the boyfriend at home. The closet dresses the girl from her own clothes; confirming makes the
// outfit permanent for one energy point, the back button drops every try-on.
class HomeScene : public qe::Layer, public qe::ScrollViewDelegate, public qe::TextFieldDelegate {
public:
    // A name holds at most this many characters.
    static constexpr size_t kMaxNameLength = 10;

    static qe::Scene* scene();
    static HomeScene* create();
    ~HomeScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Buttons.
    void menuPressed(qe::Ref* sender);
    void hideMenuPressed(qe::Ref* sender);
    void closetPressed(qe::Ref* sender);
    void bfPressed(qe::Ref* sender);
    void giftPressed(qe::Ref* sender);
    void cameraPressed(qe::Ref* sender);
    void nameChangePressed(qe::Ref* sender);
    void exitPressed(qe::Ref* sender);

    // Ends of the menu bar's slides.
    void menuButtonHideEnd();
    void menuBarShowEnd();
    void menuBarHideEnd();
    void menuButtonShowEnd();

    // Where the girl stands: close (zoomed on her, for the upper-body categories) or far.
    void setAvatarClose();
    void setAvatarFar();
    // Puts the profile's current boyfriend in the room (or takes the old one away) and lays the
    // menu bar's buttons out.
    void setupBf();
    void invitedBf(qe::Ref* object);

    // Closet notifications.
    void avatarItemSelected(qe::Ref* object);
    void categoryDressOff(qe::Ref* object);
    void colorSelected(qe::Ref* object);
    void closetConfirmPressed(qe::Ref* object);
    void closetZoomPressed(qe::Ref* object);
    void categoryZoomIn(qe::Ref* object);
    void categoryZoomOut(qe::Ref* object);

    // The name field.
    bool onTextFieldAttachWithIME(qe::TextFieldTTF* field) override;
    bool onTextFieldDetachWithIME(qe::TextFieldTTF* field) override;
    bool onTextFieldInsertText(qe::TextFieldTTF* field, const char* text, int length) override;
    bool onTextFieldDeleteBackward(qe::TextFieldTTF* field, const char* deletedText, int length) override;
    void onKeyboardDidHide(qe::TextFieldTTF* field) override;

    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}

    // Whether a name-field insertion of `text` into a field holding `currentLength` characters
    // is accepted: the return key always; otherwise only while the name is shorter than
    // kMaxNameLength, and only when the text begins with a letter A-Z or a-z, a digit or "_".
    static bool acceptsNameInsertion(size_t currentLength, const std::string& text);
    // The name once `inserted` (not the return key) is typed after `current`: `current` when the
    // insertion is refused, else `current` with as much of the text as fits in kMaxNameLength.
    static std::string nameAfterInsertion(const std::string& current, const std::string& inserted);

    bool isClosetOpen() const;
    FemaleAvatar* getAvatar() const { return avatar_; }
    MaleAvatar* getBfAvatar() const { return bfAvatar_; }
    ClosetLayer* getClosetLayer() const { return closetLayer_; }
    CustomScrollView* getRoomView() const { return roomView_; }
    qe::Layer* getMenuBar() const { return menuBar_; }
    TouchesMenu* getMenuButton() const { return menuButton_; }
    TouchesMenu* getMenuBarMenu() const { return menuBarMenu_; }
    qe::MenuItem* getClosetButton() const { return closetButton_; }
    qe::MenuItem* getBfButton() const { return bfButton_; }
    qe::MenuItem* getGiftButton() const { return giftButton_; }
    qe::MenuItem* getPhotoButton() const { return photoButton_; }
    qe::MenuItem* getEditButton() const { return editButton_; }
    qe::TextFieldTTF* getNameField() const { return nameField_; }
    std::string getDescription() const override { return "HomeScene"; }

private:
    HomeScene() = default;
    void buildRoom();
    void buildMenuBar();
    void buildNameBarAndButtons();
    void buildAvatar();
    void observeNotifications();
    // Back to the room from the closet: the menu bar, the edit and gift buttons and the
    // boyfriend return, the girl steps back.
    void closeCloset();
    void setMenusEnabled(bool enabled);
    // Shows `name` in the field, drawn smaller when it is wider than the bar's room.
    void showName(const std::string& name);

    CustomScrollView* roomView_ = nullptr;
    TouchesMenu* menuButton_ = nullptr;
    TouchesMenu* menuBarMenu_ = nullptr;
    qe::Layer* menuBar_ = nullptr;
    ClosetLayer* closetLayer_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;
    MaleAvatar* bfAvatar_ = nullptr;
    qe::MenuItem* closetButton_ = nullptr;
    qe::MenuItem* bfButton_ = nullptr;
    qe::MenuItem* giftButton_ = nullptr;
    qe::MenuItem* photoButton_ = nullptr;
    qe::MenuItem* editButton_ = nullptr;
    qe::TextFieldTTF* nameField_ = nullptr;
};
