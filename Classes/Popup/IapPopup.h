#pragma once
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ServiceWait.h"

namespace qe {
class Array;
class Layer;
class MenuItem;
class MenuItemToggle;
}  // namespace qe

// The store of the two currencies (the cash machine): asks the SDK for every package, shows up
// to six coin and six gem packages on two tabs, smallest first, and starts a store purchase when
// one is tapped. The currency itself is credited by the director when the SDK delivers the
// product message; this popup only runs the store dialogue and reports the purchase.
class IapPopup : public BasePopup {
public:
    // Tag of the "cant_access_store_text" message.
    static constexpr int kStoreUnavailableTag = 19;
    static constexpr int kMaxPackagesPerCurrency = 6;
    // Where the package buttons stand on the panel, two rows of three, top row first.
    static const qe::Vec2 _iapItemPos[kMaxPackagesPerCurrency];

    static IapPopup* create() { return createInstance<IapPopup>(); }
    ~IapPopup() override;
    bool init() override;
    // Leaving the screen ends the wait: its connecting popup never outlives the popup that waits.
    void onExit() override;
    void loadPopup() override;
    void showAnimationEnd() override;

    // The close button and the two tabs.
    virtual void buttonPressed(qe::Ref* sender);
    // Package buttons; the sender's tag is the index into the coin or gem packages.
    virtual void coinButtonPressed(qe::Ref* sender);
    virtual void gemButtonPressed(qe::Ref* sender);

    void queryPackageSuccess(qe::Ref* object);
    void queryPackageFailed(qe::Ref* object);
    void queryProductSuccess(qe::Ref* object);
    void queryProductFailed(qe::Ref* object);
    void purchaseDidComplete(qe::Ref* object);
    void purchaseDidFail(qe::Ref* object);
    void purchaseDidCancel(qe::Ref* object);

    // TessaraProductPackage lists, sorted by quantity.
    qe::Array* getCoinPackages() const { return coinPackages_; }
    qe::Array* getGemPackages() const { return gemPackages_; }
    int getCurrentTab() const { return currentTab_; }
    qe::Layer* getCoinLayer() const { return coinLayer_; }
    qe::Layer* getGemLayer() const { return gemLayer_; }
    qe::MenuItem* getCloseButton() const { return closeButton_; }
    qe::MenuItemToggle* getCoinTab() const { return coinTab_; }
    qe::MenuItemToggle* getGemTab() const { return gemTab_; }
    bool isWaitingForStore() const { return storeWait_.isWaiting(); }

    std::string getDescription() const override { return "IapPopup"; }

private:
    friend class BasePopup;
    IapPopup() : storeWait_(this, "store_no_answer_text") {}

    void selectTab(int tab);
    void purchase(qe::Array* packages, qe::Ref* sender);
    // The buttons of one currency's packages (of the product `productID`), in `layer`.
    void addPackageButtons(qe::Layer* layer, qe::Array* packages, const char* productID, const char* pictureFormat,
                           void (IapPopup::*action)(qe::Ref*));

    qe::Layer* coinLayer_ = nullptr;
    qe::Layer* gemLayer_ = nullptr;
    qe::MenuItem* closeButton_ = nullptr;
    qe::MenuItemToggle* coinTab_ = nullptr;
    qe::MenuItemToggle* gemTab_ = nullptr;
    qe::Array* coinPackages_ = nullptr;
    qe::Array* gemPackages_ = nullptr;
    int currentTab_ = 0;
    ServiceWait storeWait_;
};
