/*
 * Runs the store dialogue as a chain of asynchronous SDK answers. loadPopup() builds the empty
 * panel and subscribes to the notifications, showAnimationEnd() sends the package query, and
 * queryPackageSuccess() sorts the answer into the coin and gem lists and builds one button per
 * package. A tapped button leads through purchase() to the SDK, and one of the purchaseDid...
 * callbacks closes that step. storeWait_ is shared by both steps: it begins before each SDK call
 * and ends in each failure, cancel or completion handler and on leaving the screen. A button's tag
 * is an index into its currency's list, so lists and buttons are rebuilt together.
 */
#include "Classes/Popup/IapPopup.h"

#include <algorithm>
#include <vector>

#include "Classes/Database/DBManager.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/SaveKeeper.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "Classes/SpriteHelper.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

const qe::Vec2 IapPopup::_iapItemPos[kMaxPackagesPerCurrency] = {
    qe::Vec2(65, 195), qe::Vec2(144, 195), qe::Vec2(224, 195), qe::Vec2(66, 84), qe::Vec2(144, 84), qe::Vec2(224, 84),
};

namespace {

// The status bar, the shortfall popup and the main street open the store by its name.
const bool registeredWithFactory = [] {
    // This runs during static initialisation, so the name is known to the factory without any call
    // from the game's start-up code.
    PopupFactory::setMaker("IapPopup", []() -> BasePopup* { return IapPopup::create(); });
    return true;
}();

constexpr const char* kQueryMethod = "tessara_queryProductPackagesByIdsArray";
constexpr const char* kPurchaseMethod = "tessara_purchaseWithPackageId";
// JNI notation for a method that takes one Java String and returns nothing; both SDK methods are
// looked up with it.
constexpr const char* kTextArgumentSignature = "(Ljava/lang/String;)V";
constexpr const char* kIsPaidKey = "is_paid";
constexpr const char* kCoinsProduct = "Coins";
// Gems carry the product ID "Cash" in the packages, so the gem tab has to match on that text.
constexpr const char* kGemsProduct = "Cash";

// The quantity of a package's one bundle whose product is `productID`; -1 when the package is
// not exactly such a single-bundle package.
int singleBundleQuantity(TessaraProductPackage* package, const char* productID) {
    // Each missing link in the chain package, bundle, product, ID ends in -1, so callers need no
    // null checks of their own. A package with one bundle of 500 "Coins" gives 500 when asked for
    // "Coins" and -1 for "Cash"; a package with two bundles gives -1 for both and so appears on
    // neither tab.
    qe::Array* bundles = package ? package->getProductPackageBundles() : nullptr;
    if (!bundles || bundles->count() != 1) return -1;
    auto* bundle = qe::as<TessaraProductPackageBundle>(bundles->objectAtIndex(0));
    TessaraProduct* product = bundle ? bundle->getProduct() : nullptr;
    qe::String* id = product ? product->getProductID() : nullptr;
    return id && id->getString() == productID ? bundle->getQuantity() : -1;
}

// The packages of one currency in `all`, smallest quantity first (equal ones in arrival order).
void collectPackages(qe::Array* all, const char* productID, qe::Array* into) {
    std::vector<std::pair<int, qe::Ref*>> found;
    for (qe::Ref* object : *all) {
        const int quantity = singleBundleQuantity(qe::as<TessaraProductPackage>(object), productID);
        // Zero is a valid quantity here; only the -1 of a package that does not match is dropped.
        if (quantity >= 0) found.emplace_back(quantity, object);
    }
    // Quantities arriving as 500, 100, 500 become 100, 500, 500, with the two equal packages still
    // in the order the store sent them. Without a stable sort they could swap places between two
    // answers.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The target is emptied first, so a repeated answer replaces the earlier packages and does not
    // add to them.
    into->removeAllObjects();
    for (const auto& entry : found) into->addObject(entry.second);
}

qe::Sprite* pictureAt(const std::string& image, const qe::Vec2& position, qe::Node* parent) {
    qe::Sprite* sprite = SpriteHelper::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

qe::LabelTTF* labelAt(const std::string& text, const char* font, const qe::Vec2& position, const qe::Color3B& color,
                      qe::Node* parent) {
    qe::LabelTTF* label = qe::LabelTTF::create(text, font, 12);
    label->setColor(color);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// The promotion's title comes from the store in any length: it is drawn smaller when it would
// be wider than the tag's face (the part left of the tag's point) around its centre at x 25.
constexpr float kPromotionTextWidth = 42;

// One face of a package button: the frame, the pack's picture, its quantity and, for a promoted
// pack, the tag with the promotion's title.
qe::Node* packageFace(TessaraProductPackage* package, int quantity, const std::string& picture, bool pressed) {
    // Called once for the normal and once for the pressed look of a button; only the colour of the
    // quantity differs between the two.
    qe::Sprite* frame = SpriteHelper::create("iap/frame_01.png");
    pictureAt(picture, qe::Vec2(31, 45), frame);
    labelAt(std::to_string(quantity), "fonts/Futura.ttf", qe::Vec2(31, 12),
            pressed ? PopupLayout::kPressedTextColor : qe::Color3B(255, 255, 255), frame);
    auto* cargo = qe::as<qe::Dictionary>(package->getCargo());
    // The tag needs both a promotion and a cargo dictionary. If the cargo holds no title, the tag
    // is still drawn, with empty text.
    if (package->getPromotion() && cargo) {
        auto* title = qe::as<qe::String>(cargo->objectForKey("promotion_title"));
        qe::Sprite* tag = pictureAt("iap/percentage_tag01.png", qe::Vec2(28, 72), frame);
        qe::LabelTTF* text = labelAt(title ? title->getString() : std::string(), PopupLayout::kButtonFont,
                                     qe::Vec2(25, 14), qe::Color3B(255, 255, 255), tag);
        // Centred at x 25, a text 42 wide covers x 4 to 46 of the tag.
        PopupLayout::fitToWidth(text, kPromotionTextWidth);
    }
    return frame;
}

// A tab's look: its tag picture with the currency's icon on it.
qe::MenuItem* tabLook(const char* tagImage, const char* iconImage, const qe::Vec2& iconPosition) {
    qe::Sprite* face = SpriteHelper::create(tagImage);
    pictureAt(iconImage, iconPosition, face);
    // The look has no pressed picture and no callback: the toggle that holds it handles the tap.
    return qe::MenuItemSprite::create(face, nullptr);
}

}  // namespace

IapPopup::~IapPopup() {
    // The observers are registered with this object's address, so they must be gone before the
    // memory is, or a late SDK answer would call into a destroyed popup.
    TessaraCaller::removeAllObservers(this);
    // Both lists are still null when the popup is destroyed without loadPopup() having run.
    if (coinPackages_) coinPackages_->release();
    if (gemPackages_) gemPackages_->release();
}

bool IapPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    // Tab 0 is coins, which matches the looks and the visible layer that loadPopup() sets up.
    currentTab_ = 0;
    return true;
}

void IapPopup::loadPopup() {
    qe::Sprite* panel = SpriteHelper::create("iap/atm_popup01.png");
    panel->setPosition(ScreenPosition::visibleCenter() + qe::Vec2(0, -20));
    addChild(panel, 0);
    // The layers are children of the panel, so the positions in _iapItemPos are relative to the
    // panel and the buttons move with it. Both stay empty until the package query is answered.
    coinLayer_ = qe::Layer::create();
    gemLayer_ = qe::Layer::create();
    gemLayer_->setVisible(false);
    panel->addChild(coinLayer_);
    panel->addChild(gemLayer_);

    pictureAt("iap/title_atm01.png", qe::Vec2(138, 281), panel);

    closeButton_ =
        qe::MenuItemSprite::create(SpriteHelper::create("general/close_00.png"),
                                   SpriteHelper::create("general/close_01.png"), this, &IapPopup::buttonPressed);
    closeButton_->setPosition(qe::Vec2(277, 307));

    // State 0 is the large, open look and state 1 the small, closed one.
    auto makeTab = [this](const char* largeIcon, const char* smallIcon, const qe::Vec2& position, int state) {
        qe::MenuItemToggle* tab =
            qe::MenuItemToggle::create(this, &IapPopup::buttonPressed,
                                       {tabLook("iap/tag_large01.png", largeIcon, qe::Vec2(28, 24)),
                                        tabLook("iap/tag_small01.png", smallIcon, qe::Vec2(22, 15))});
        // With the anchor at the middle of the bottom edge, the large and the small look stand on
        // the same line, y 300, and the tab does not jump when it changes size.
        tab->setAnchorPoint(qe::Vec2(0.5f, 0));
        tab->setPosition(position);
        tab->setSelectedIndex(state);
        return tab;
    };
    coinTab_ = makeTab("iap/coin_large01.png", "iap/coin_small01.png", qe::Vec2(36, 300), 0);
    gemTab_ = makeTab("iap/money_large01.png", "iap/money_small01.png", qe::Vec2(96, 300), 1);

    TouchesMenu* menu = TouchesMenu::create(closeButton_, coinTab_, gemTab_);
    menu->setPosition(qe::Vec2(0, 0));
    panel->addChild(menu);

    // The lists must exist before the observers are added: queryPackageSuccess() fills them and
    // queryPackageFailed() reads their counts without a null check. They are retained because they
    // outlive this method; the destructor releases them.
    qe::assignRetained(coinPackages_, qe::Array::create());
    qe::assignRetained(gemPackages_, qe::Array::create());

    // Clearing first keeps a second load from registering each callback twice, which would report
    // one purchase as two.
    TessaraCaller::removeAllObservers(this);
    TessaraCaller::addObserver(this, &IapPopup::purchaseDidComplete,
                               TESSARA_PRODUCT_PURCHASE_DID_COMPLETE_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::purchaseDidFail, TESSARA_PRODUCT_PURCHASE_DID_FAIL_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::purchaseDidCancel, TESSARA_PRODUCT_PURCHASE_DID_CANCEL_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::queryPackageSuccess,
                               TESSARA_PRODUCT_PACKAGES_QUERY_DID_COMPLETE_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::queryPackageFailed,
                               TESSARA_PRODUCT_PACKAGES_QUERY_DID_FAIL_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::queryProductSuccess, TESSARA_PRODUCTS_QUERY_DID_COMPLETE_NOTIFICATION);
    TessaraCaller::addObserver(this, &IapPopup::queryProductFailed, TESSARA_PRODUCTS_QUERY_DID_FAIL_NOTIFICATION);
}

// The query waits for the slide-in to finish, so the connecting popup and any error message come
// up over a store that is already in place.
void IapPopup::showAnimationEnd() {
    BasePopup::showAnimationEnd();
    // Without the SDK no answer would ever come: the store is unavailable at once.
    if (!TessaraCaller::hasSdkMethod(kQueryMethod, kTextArgumentSignature)) {
        queryPackageFailed(nullptr);
        return;
    }
    // The connecting popup goes up first so that an answer arriving during the call still finds
    // it to hide.
    storeWait_.begin();
    // The empty list of IDs names no particular package: the store is asked for all of them, and
    // collectPackages() does the choosing.
    TessaraCaller::queryProductPackagesByIdsArray(qe::Array::create());
}

void IapPopup::queryPackageSuccess(qe::Ref* object) {
    // The wait ends before the answer is examined, so an answer of an unexpected type still frees
    // the screen. In that case the lists and buttons stay as they were.
    storeWait_.end();
    auto* packages = qe::as<qe::Array>(object);
    if (!packages) return;
    collectPackages(packages, kCoinsProduct, coinPackages_);
    collectPackages(packages, kGemsProduct, gemPackages_);
    addPackageButtons(coinLayer_, coinPackages_, kCoinsProduct, "iap/iap_coin_lv%d.png", &IapPopup::coinButtonPressed);
    addPackageButtons(gemLayer_, gemPackages_, kGemsProduct, "iap/iap_money_lv%d.png", &IapPopup::gemButtonPressed);
    // Both layers have just received new menus, so the touch priorities are reset once, after the
    // last of them is in place.
    resetTouchPriority();
}

void IapPopup::addPackageButtons(qe::Layer* layer, qe::Array* packages, const char* productID,
                                 const char* pictureFormat, void (IapPopup::*action)(qe::Ref*)) {
    // A repeated answer replaces the buttons of the previous one.
    layer->removeAllChildren();
    TouchesMenu* menu = TouchesMenu::node();
    menu->setPosition(qe::Vec2(0, 0));
    layer->addChild(menu);
    // The list is sorted by quantity, so of eight packages the six smallest are shown and the two
    // largest have no button. The limit also keeps the index inside _iapItemPos.
    const size_t shown = std::min(packages->count(), static_cast<size_t>(kMaxPackagesPerCurrency));
    for (size_t i = 0; i < shown; ++i) {
        // The unchecked cast holds because collectPackages() lets through only objects that
        // singleBundleQuantity() could read as packages.
        auto* package = static_cast<TessaraProductPackage*>(packages->objectAtIndex(i));
        const int quantity = singleBundleQuantity(package, productID);
        // The picture follows the rank, not the amount: the smallest coin package gets
        // "iap/iap_coin_lv1.png" and the sixth "iap/iap_coin_lv6.png".
        const std::string picture = qe::String::createWithFormat(pictureFormat, static_cast<int>(i) + 1)->getString();
        qe::MenuItemSprite* button =
            qe::MenuItemSprite::create(packageFace(package, quantity, picture, false),
                                       packageFace(package, quantity, picture, true), this, action);
        // purchase() uses this tag to find the package again, so the list must not be reordered
        // without rebuilding the buttons.
        button->setTag(static_cast<int>(i));
        button->setPosition(_iapItemPos[i]);
        menu->addChild(button);
    }
}

void IapPopup::queryPackageFailed(qe::Ref*) {
    storeWait_.end();
    // When an earlier answer has already filled a tab, a later failure stays silent and those
    // packages remain on sale. The message is only for a store with nothing to show.
    if (coinPackages_->count() > 0 || gemPackages_->count() > 0) return;
    ConfirmPopup* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
    if (!message) return;
    message->setTag(kStoreUnavailableTag);
    message->setString(PopupLayout::text("cant_access_store_text"));
    ServiceWait::showOnTop(message);
}

// This popup never queries products; an answer to someone else's query only frees the screen
// when it failed.
void IapPopup::queryProductSuccess(qe::Ref*) {}

void IapPopup::queryProductFailed(qe::Ref*) { storeWait_.end(); }

void IapPopup::buttonPressed(qe::Ref* sender) {
    if (sender == closeButton_)
        hide();
    else if (sender == coinTab_)
        selectTab(0);
    else if (sender == gemTab_)
        selectTab(1);
}

void IapPopup::selectTab(int tab) {
    currentTab_ = tab;
    // Both tabs are set outright, whatever look they had before. For tab 1 the coin tab takes
    // state 1 (small) and the gem tab state 0 (large), and only the gem layer is visible.
    coinTab_->setSelectedIndex(tab == 0 ? 0 : 1);
    gemTab_->setSelectedIndex(tab == 1 ? 0 : 1);
    coinLayer_->setVisible(tab == 0);
    gemLayer_->setVisible(tab == 1);
}

void IapPopup::coinButtonPressed(qe::Ref* sender) { purchase(coinPackages_, sender); }

void IapPopup::gemButtonPressed(qe::Ref* sender) { purchase(gemPackages_, sender); }

void IapPopup::purchase(qe::Array* packages, qe::Ref* sender) {
    // A second tap while the store is already open must not open another one.
    if (storeWait_.isWaiting()) return;
    auto* button = qe::as<qe::Node>(sender);
    // The sign is tested before the cast: a tag of -1 would turn into a huge unsigned index.
    auto* package = button && button->getTag() >= 0
                        ? qe::as<TessaraProductPackage>(packages->objectAtIndex(static_cast<size_t>(button->getTag())))
                        : nullptr;
    if (!package || !package->getPackageID()) return;
    // Without the SDK method no purchase callback would ever arrive to end a wait, so the attempt
    // fails here and none is begun.
    if (!TessaraCaller::hasSdkMethod(kPurchaseMethod, kTextArgumentSignature)) {
        storeWait_.fail();
        return;
    }
    // From here isWaiting() blocks further taps until a purchase callback, another handler or
    // onExit() ends the wait.
    storeWait_.begin();
    TessaraCaller::purchaseWithPackageId(package->getPackageID()->getString());
}

void IapPopup::purchaseDidComplete(qe::Ref* object) {
    storeWait_.end();
    auto* package = qe::as<TessaraProductPackage>(object);
    // The event is sent even when the answer carries no package or ID; its "package" entry is then
    // an empty string.
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(
        qe::String::create(package && package->getPackageID() ? package->getPackageID()->getString() : std::string()),
        "package");
    TessaraCaller::reportTessaraAppEvent("iap_event", params);
    DBManager* db = DBManager::shareInstance();
    Boolean* paid = db->getBoolFromKey(kIsPaidKey);
    // A key that was never stored reads as null and counts as not yet paid. The first purchase
    // therefore reports "iap_event" and "unique_paid"; once the flag reads true, later ones stop
    // after "iap_event".
    if (paid && paid->getBoolean()) return;
    TessaraCaller::reportTessaraAppEvent("unique_paid");
    // The flag is stored after the event, so an interruption between the two could repeat the
    // event but not lose it.
    SaveKeeper::storeSetting(true, kIsPaidKey);
}

// A failed and a cancelled purchase are treated alike: the wait ends, nothing is reported, and the
// packages can be tapped again.
void IapPopup::purchaseDidFail(qe::Ref*) { storeWait_.end(); }

void IapPopup::purchaseDidCancel(qe::Ref*) { storeWait_.end(); }

void IapPopup::onExit() {
    storeWait_.end();
    BasePopup::onExit();
}
