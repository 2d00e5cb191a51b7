/*
 * Drives the in-app purchase popup from its package query to a finished purchase, with the SDK
 * double playing the store. The helpers at the top build the nested JSON that the SDK sends, the
 * fixture feeds it to the native callbacks, and the tests read back the buttons, the popup stack
 * and the recorded SDK calls. The order matters: open the store, answer its query, tap a pack,
 * answer the purchase. Between a request and its answer a ConnectingPopup covers the store.
 * Recorded calls are emptied when read, so an expectation covers what happened since the previous
 * read.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Database/DBManager.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/IapPopup.h"
#include "Classes/Popup/ServiceWait.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "engine/base/MessageBox.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItemToggle.h"
#include "extensions/JsonHelper/Boolean.h"
#include "host/SceneInspector.h"
#include "tests/servicepopup/ServicePopupFixture.h"

namespace {

// JSON inside a JSON text, as the SDK nests its layers.
std::string quoted(const std::string& json) {
    // Wraps the text in quotes and puts a backslash before each quote and backslash, so {"a":1}
    // becomes "{\"a\":1}". Quoting that result again escapes the backslashes too, which is how
    // deeper layers stay parseable. Control characters pass through unchanged, so the input must
    // not hold raw line breaks.
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The product goes in as a string, not as an object: bundle("Coins", 100) gives
// {"qty":100,"product":"{\"productid\":\"Coins\",...}"}. The product name is pasted in unescaped,
// so it must hold no quote or backslash.
std::string bundle(const std::string& product, int quantity) {
    const std::string productJson = R"({"productid":")" + product + R"(","type":1,"cargo":"{}"})";
    return R"({"qty":)" + std::to_string(quantity) + R"(,"product":)" + quoted(productJson) + "}";
}

// What a test varies about one store package. The bundles are finished JSON texts from bundle(),
// and cargo is raw JSON that packageJson() quotes, so neither may be quoted beforehand.
struct Pack {
    std::string id;
    std::vector<std::string> bundles;
    bool promotion = false;
    std::string cargo = "{}";
};

// Quotes the bundles one by one inside a real JSON array, and the cargo as a single string. Id and
// flag go in as they are. The result is also the payload of a completed or cancelled purchase, not
// just a part of the query answer.
std::string packageJson(const Pack& pack) {
    std::string bundles;
    for (const std::string& b : pack.bundles) bundles += (bundles.empty() ? "" : ",") + quoted(b);
    return R"({"packageid":")" + pack.id + R"(","bundles":[)" + bundles + R"(],"name":"","price":"$1",)" +
           R"("isPromotion":)" + (pack.promotion ? "true" : "false") + R"(,"cargo":)" + quoted(pack.cargo) +
           R"(,"duration":0})";
}

// The quantity is part of the id, so coins(100) is "coins_100", the name later expected in the
// purchase call and in the iap_event report. Promotion and cargo keep their defaults unless a test
// changes them afterwards.
Pack coins(int quantity) { return {"coins_" + std::to_string(quantity), {bundle("Coins", quantity)}}; }
// Gem packs carry the product id "Cash"; the tests expect them in the gem list and on the gem
// layer.
Pack gems(int quantity) { return {"cash_" + std::to_string(quantity), {bundle("Cash", quantity)}}; }

// The outermost layer: an array of strings, each a whole package text. A bundle's product has by
// then been quoted four times, once each by bundle(), packageJson() and this function, plus once
// more for its own place in the nesting only if a caller wraps it again.
std::string answerJson(const std::vector<Pack>& packs) {
    std::string items;
    for (const Pack& pack : packs) items += (items.empty() ? "" : ",") + quoted(packageJson(pack));
    return "[" + items + "]";
}

// Reads the first bundle of each package and keeps the list's order, so the result shows the
// sorting too. Each package must have at least one bundle.
std::vector<int> quantities(qe::Array* packages) {
    std::vector<int> out;
    for (qe::Ref* object : *packages) {
        auto* package = static_cast<TessaraProductPackage*>(object);
        auto* b = static_cast<TessaraProductPackageBundle*>(package->getProductPackageBundles()->objectAtIndex(0));
        out.push_back(b->getQuantity());
    }
    return out;
}

// The package buttons of a currency layer, by tag.
std::vector<qe::Node*> packageButtons(qe::Layer* layer) {
    // A button holds a frame for its normal and its pressed face, so the same parent turns up more
    // than once. It is added the first time only, which keeps the order in which the frames were
    // found.
    std::vector<qe::Node*> out;
    for (qe::Node* frame : testsupport::nodesWithImage(layer, "iap/frame_01.png")) {
        qe::Node* button = frame->getParent();
        if (std::find(out.begin(), out.end(), button) == out.end()) out.push_back(button);
    }
    return out;
}

}  // namespace

// Adds the store's own steps to the popup fixture. openStore() leaves the popup waiting for its
// query, answerQuery() ends that wait, and buyFirstCoinPack() goes on until the popup waits again,
// this time for a purchase.
class IapPopupTest : public ServicePopupTest {
protected:
    // The store opened and its package query sent and waiting.
    IapPopup* openStore() {
        IapPopup* popup = IapPopup::create();
        open(popup);
        return popup;
    }
    void answerQuery(const std::vector<Pack>& packs) {
        // The callback takes a plain C string; the temporary text lives until the call returns.
        sdkdouble::callBack("nativeOnProductPackagesQueryComplete", answerJson(packs).c_str());
    }
    // Opens the store with a few packs and taps the first coin pack.
    IapPopup* buyFirstCoinPack() {
        IapPopup* popup = openStore();
        // The packs come out of order on purpose: after sorting, button 0 is coins_100 and button
        // 1 is coins_500. Tests that tap at(0) or at(1) rely on this.
        answerQuery({coins(500), coins(100), gems(10)});
        // Drops the query call made on opening, so that the calls read later start with the
        // purchase.
        sdkdouble::takeCalls();
        testsupport::tapNode(packageButtons(popup->getCoinLayer()).at(0));
        return popup;
    }
};

TEST_F(IapPopupTest, OpeningQueriesEveryPackageBehindTheConnectingPopup) {
    IapPopup* popup = openStore();
    // The empty id array is how the popup asks for all packages rather than for named ones.
    EXPECT_EQ(callsOf("tessara_queryProductPackagesByIdsArray"), "tessara_queryProductPackagesByIdsArray([])");
    EXPECT_NE(front<ConnectingPopup>(), nullptr);
    EXPECT_TRUE(popup->isWaitingForStore());
    // One answer must both end the wait and bring the store back to the front as the idle popup.
    answerQuery({coins(100)});
    EXPECT_EQ(front<ConnectingPopup>(), nullptr);
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
    EXPECT_TRUE(qe::MessageBox::log().empty()) << "every picture of the store loads";
}

// Eleven packs go in: seven of coins, two of gems, one with two bundles and one with a foreign
// product. The last two must appear in neither list.
TEST_F(IapPopupTest, PackagesAreSortedByQuantityCappedAtSixAndOnlySingleBundleCurrencies) {
    IapPopup* popup = openStore();
    Pack twoBundles{"double", {bundle("Coins", 50), bundle("Coins", 60)}};
    Pack otherProduct{"gold", {bundle("Gold", 5)}};
    answerQuery({coins(500), coins(100), coins(1200), twoBundles, otherProduct, coins(9000), coins(2600), gems(55),
                 coins(5500), gems(10), coins(15000)});

    // All seven coin packs stay in the list, 15000 included, so the limit of six applies to the
    // buttons and not to the stored packages.
    EXPECT_EQ(quantities(popup->getCoinPackages()), (std::vector<int>{100, 500, 1200, 2600, 5500, 9000, 15000}));
    EXPECT_EQ(quantities(popup->getGemPackages()), (std::vector<int>{10, 55}));

    std::vector<qe::Node*> buttons = packageButtons(popup->getCoinLayer());
    // Stops the test on a wrong count, because the loop below indexes the shown texts by button
    // number.
    ASSERT_EQ(buttons.size(), 6u) << "the largest coin pack gets no button";
    const std::vector<std::string> shown = {"100", "500", "1200", "2600", "5500", "9000"};
    // Tag, place and picture all follow the sorted position. Button 0 has tag 0, sits at
    // _iapItemPos[0], shows iap_coin_lv1.png and reads 100; button 5 shows iap_coin_lv6.png and
    // reads 9000.
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i));
        EXPECT_EQ(buttons[i]->getPosition(), IapPopup::_iapItemPos[i]);
        const std::string picture = "iap/iap_coin_lv" + std::to_string(i + 1) + ".png";
        EXPECT_EQ(testsupport::nodesWithImage(buttons[i], picture).size(), 2u) << "normal and pressed faces";
        EXPECT_EQ(testsupport::nodesWithText(buttons[i], shown[i]).size(), 2u);
    }
    std::vector<qe::Node*> gemButtons = packageButtons(popup->getGemLayer());
    ASSERT_EQ(gemButtons.size(), 2u);
    // The gem layer counts from its own start: 55 is the second gem pack, so it gets level 2
    // whatever the number of coin packs.
    EXPECT_EQ(testsupport::nodesWithImage(gemButtons[1], "iap/iap_money_lv2.png").size(), 2u);
    EXPECT_EQ(testsupport::nodesWithText(gemButtons[1], "55").size(), 2u);
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

// Each row removes one condition from the working case. A cargo that is a JSON array has no keys
// to look up, so it must be passed over even though the pack is promoted.
TEST_F(IapPopupTest, PromotionTagNeedsTheFlagAndADictionaryCargo) {
    struct Case {
        const char* name;
        bool promotion;
        const char* cargo;
        bool tagged;
    } cases[] = {
        {"promoted with a title", true, R"({"promotion_title":"Best value"})", true},
        {"promoted, cargo not a dictionary", true, R"(["Best value"])", false},
        {"title but no promotion", false, R"({"promotion_title":"Best value"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IapPopup* popup = openStore();
        Pack pack = coins(100);
        pack.promotion = c.promotion;
        pack.cargo = c.cargo;
        answerQuery({pack});
        std::vector<qe::Node*> buttons = packageButtons(popup->getCoinLayer());
        ASSERT_EQ(buttons.size(), 1u);
        // A tag is drawn on the normal and on the pressed face, so it is found twice or not at
        // all.
        const size_t faces = c.tagged ? 2u : 0u;
        EXPECT_EQ(testsupport::nodesWithImage(buttons[0], "iap/percentage_tag01.png").size(), faces);
        EXPECT_EQ(testsupport::nodesWithText(buttons[0], "Best value").size(), faces);
        // Hides this row's store and gives it time to slide out, so that the next row starts with
        // no popup in front.
        popup->hide();
        runFrames(30);
    }
}

// The title comes from the store in any length; on both faces of the button it stays on its tag,
// drawn at its own size when it fits.
TEST_F(IapPopupTest, PromotionTitleOfAnyLengthStaysOnItsTag) {
    struct Case {
        const char* title;
        bool shrunk;
    } cases[] = {
        {"Hot", false},
        {"Best value", true},
        {"Meilleure offre de la semaine", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        IapPopup* popup = openStore();
        Pack pack = coins(100);
        pack.promotion = true;
        // The title is pasted into the JSON without escaping, so the titles in the table must hold
        // no quotes or backslashes.
        pack.cargo = std::string(R"({"promotion_title":")") + c.title + R"("})";
        answerQuery({pack});
        std::vector<qe::Node*> titles = testsupport::nodesWithText(popup->getCoinLayer(), c.title);
        ASSERT_EQ(titles.size(), 2u);
        for (qe::Node* title : titles) {
            // Title and tag are compared in world coordinates, which take the title's own scale
            // into account; its unscaled size would not show whether a shrunk text fits.
            const qe::Rect box = qhost::SceneInspector::worldRect(title);
            const qe::Rect tag = qhost::SceneInspector::worldRect(title->getParent());
            EXPECT_TRUE(
                qhost::SceneInspector::sameImage(title->getParent()->getImageFile(), "iap/percentage_tag01.png"));
            EXPECT_GE(box.getMinX(), tag.getMinX());
            EXPECT_LE(box.getMaxX(), tag.getMaxX());
            // Checks both directions: a long title must be scaled down, and a short one such as
            // "Hot" must not be.
            EXPECT_EQ(title->getScale() < 1.0f, c.shrunk);
        }
        popup->hide();
        runFrames(30);
    }
}

// Covers the failed query twice, first with an empty store and then with one pack on show. Only
// the first may interrupt the player.
TEST_F(IapPopupTest, StoreUnavailableShowsTheMessageOnlyWhenNoPackageIsKnown) {
    IapPopup* popup = openStore();
    sdkdouble::callBack("nativeOnProductPackagesQueryFail", R"({"name":"offline","description":"no network"})");
    auto* message = front<ConfirmPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTag(), IapPopup::kStoreUnavailableTag);
    EXPECT_EQ(message->getPopupType(), CONFIRM_POPUP_TYPE_OK);
    EXPECT_EQ(message->getString(), LocalizedString("cant_access_store_text"));
    // The wait must be over when the message appears, or closing the message would leave the store
    // blocked.
    EXPECT_FALSE(popup->isWaitingForStore());
    runFrames(30);  // the message slides in
    testsupport::tapNode(testsupport::nodesWithText(message, LocalizedString("ok_text")).at(0));
    runFrames(30);
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup) << "the store stays open and empty";
    EXPECT_TRUE(packageButtons(popup->getCoinLayer()).empty());

    // A failure after packages arrived leaves the buttons without a message.
    answerQuery({coins(100)});
    // This failure arrives with no query waiting and one pack known, so the store stays in front
    // and keeps its button.
    sdkdouble::callBack("nativeOnProductPackagesQueryFail", R"({"name":"offline","description":""})");
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
    EXPECT_EQ(packageButtons(popup->getCoinLayer()).size(), 1u);
}

TEST_F(IapPopupTest, AStoreThatDoesNotAnswerFreesThePlayerWithoutCallingItAFailure) {
    // Both waits of the store: the package query and a purchase. After the wait the player is
    // told the store has not answered yet (never that it failed), and a late answer still counts.
    struct Case {
        const char* name;
        bool purchase;
    } cases[] = {{"package query", false}, {"purchase", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IapPopup* popup = c.purchase ? buyFirstCoinPack() : openStore();
        // Frames of one second each bring the clock to one second before the time-out. The two
        // that follow carry it one second past, so both sides of the limit are checked without
        // hitting it exactly.
        runFrames(static_cast<int>(ServiceWait::kTimeoutSeconds) - 1, 1.0f);
        EXPECT_NE(front<ConnectingPopup>(), nullptr) << "still waiting before the time-out";
        runFrames(2, 1.0f);
        EXPECT_EQ(front<ConnectingPopup>(), nullptr);
        auto* message = front<ConfirmPopup>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getTag(), ServiceWait::kTimedOutTag);
        EXPECT_EQ(message->getString(), LocalizedString("store_no_answer_text"));
        // Guards the wording: the message for a missing answer must differ from the one for a
        // failed connection, since the purchase may still go through.
        EXPECT_NE(message->getString(), LocalizedString("connect_fail_text"));
        EXPECT_FALSE(popup->isWaitingForStore());

        runFrames(30);  // the message slides in
        testsupport::tapNode(testsupport::nodesWithText(message, LocalizedString("ok_text")).at(0));
        runFrames(30);
        // The late answer arrives after the player has closed the message. A purchase must still
        // be reported, and a query must still fill the coin layer.
        if (c.purchase) {
            sdkdouble::callBack("nativeOnProductPurchaseComplete", packageJson(coins(100)).c_str());
            EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"),
                      "tessara_reportTessaraAppEvent(iap_event|{\"package\":\"coins_100\"})\n"
                      "tessara_reportTessaraAppEvent(unique_paid|{})");
        } else {
            answerQuery({coins(100)});
            EXPECT_EQ(packageButtons(popup->getCoinLayer()).size(), 1u);
        }
        // An answered wait never times out again.
        runFrames(static_cast<int>(ServiceWait::kTimeoutSeconds) + 1, 1.0f);
        // If the late answer had left a timer behind, a second message would be in front by now.
        EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
        popup->hide();
        runFrames(30);
    }
}

TEST_F(IapPopupTest, APackTappedWhileTheStoreSlidesOutBuysNothing) {
    IapPopup* popup = openStore();
    answerQuery({coins(100)});
    sdkdouble::takeCalls();
    // The popup is removed once it has slid out; the extra reference keeps the pointer usable
    // until the release at the end.
    popup->retain();
    qe::KeypadDispatcher::getInstance().dispatchBackClicked();
    runFrames(2);
    // Two frames are enough to start the slide but not to finish it, so the buttons are still
    // there to be tapped.
    ASSERT_TRUE(popup->getIsHiding());
    testsupport::tapNode(packageButtons(popup->getCoinLayer()).at(0));
    EXPECT_EQ(callsOf("tessara_purchaseWithPackageId"), "");
    runFrames(30);
    EXPECT_EQ(PopupManager::getFront(), nullptr) << "no connecting popup left behind";
    popup->release();
}

TEST_F(IapPopupTest, TheConnectingPopupGoesWithTheStoreThatOpenedIt) {
    // However the store leaves while it waits (closed from code, its scene replaced), its
    // connecting popup leaves with it: nothing else could ever end it.
    IapPopup* popup = buyFirstCoinPack();
    ConnectingPopup* connecting = front<ConnectingPopup>();
    // Without a connecting popup at this point the rest of the test would prove nothing, so it
    // stops here.
    ASSERT_NE(connecting, nullptr);
    EXPECT_EQ(popup->isWaitingForStore(), true);
    // Held so that isRunning() can still be asked after the popup has left the scene.
    connecting->retain();
    // Takes the store out of the scene directly, without hide() and its animation. The store
    // pointer is not used after this.
    popup->removeFromParentAndCleanup(true);
    runFrames(2);
    EXPECT_EQ(front<ConnectingPopup>(), nullptr);
    EXPECT_FALSE(connecting->isRunning());
    EXPECT_EQ(PopupManager::getFront(), nullptr);
    connecting->release();
    // The purchase's late answer is still credited by the director, with nothing to free here.
    sdkdouble::callBack("nativeOnProductPurchaseComplete", packageJson(coins(100)).c_str());
    EXPECT_EQ(PopupManager::getFront(), nullptr);
}

TEST_F(IapPopupTest, ADoubleTapOnBuyOpensOneStore) {
    IapPopup* popup = buyFirstCoinPack();
    runFrames(1);
    // Button 1 is coins_500. If this tap came through, a second purchase call would show up in the
    // text compared below.
    testsupport::tapNode(packageButtons(popup->getCoinLayer()).at(1));
    runFrames(1);
    EXPECT_EQ(callsOf("tessara_purchaseWithPackageId"), "tessara_purchaseWithPackageId(coins_100)");
    EXPECT_NE(front<ConnectingPopup>(), nullptr);
    // The stack holds the store and one ConnectingPopup; a second wait would make it three.
    EXPECT_EQ(PopupManager::getGroupStack()->count(), 2u) << "one connecting popup over the store";

    // Even a tap that reaches the store's own handler while it waits opens nothing.
    popup->coinButtonPressed(packageButtons(popup->getCoinLayer()).at(1));
    // The previous read emptied the record, so an empty result means that this direct call to the
    // handler sent no purchase.
    EXPECT_EQ(callsOf("tessara_purchaseWithPackageId"), "");
}

// The stored is_paid flag decides between the two reports. The first purchase finds it unset,
// sends iap_event followed by unique_paid, and sets it; the second finds it set and sends
// iap_event alone.
TEST_F(IapPopupTest, OnlyTheFirstCompletedPurchaseReportsUniquePaid) {
    IapPopup* popup = buyFirstCoinPack();
    sdkdouble::callBack("nativeOnProductPurchaseComplete", packageJson(coins(100)).c_str());
    EXPECT_EQ(front<ConnectingPopup>(), nullptr);
    EXPECT_EQ(PopupManager::getFrontIDLE(), popup) << "the store stays open";
    EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"),
              "tessara_reportTessaraAppEvent(iap_event|{\"package\":\"coins_100\"})\n"
              "tessara_reportTessaraAppEvent(unique_paid|{})");
    Boolean* paid = DBManager::shareInstance()->getBoolFromKey("is_paid");
    // Checked before use because a key that was not written gives null.
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->getBoolean());

    runFrames(1);
    // Button 1 is the 500 pack, which is why the answer and the report below name coins_500.
    testsupport::tapNode(packageButtons(popup->getCoinLayer()).at(1));
    sdkdouble::callBack("nativeOnProductPurchaseComplete", packageJson(coins(500)).c_str());
    EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"),
              "tessara_reportTessaraAppEvent(iap_event|{\"package\":\"coins_500\"})");
}

// Both endings close the connecting popup and leave no trace: no report and no is_paid entry. The
// second row depends on the first having stored nothing.
TEST_F(IapPopupTest, AFailedOrCancelledPurchaseOnlyFreesTheScreen) {
    struct Case {
        const char* entryPoint;
        std::string json;
    } cases[] = {
        {"nativeOnProductPurchaseFail", R"({"exception":"{\"name\":\"declined\",\"description\":\"\"}"})"},
        {"nativeOnProductPurchaseCancel", packageJson(coins(100))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        IapPopup* popup = buyFirstCoinPack();
        sdkdouble::callBack(c.entryPoint, c.json.c_str());
        EXPECT_EQ(PopupManager::getFrontIDLE(), popup);
        EXPECT_FALSE(popup->isWaitingForStore());
        EXPECT_EQ(callsOf("tessara_reportTessaraAppEvent"), "");
        EXPECT_EQ(DBManager::shareInstance()->getBoolFromKey("is_paid"), nullptr);
        popup->hide();
        runFrames(30);
    }
}

// Selected index 0 is the look of the open tab and 1 that of the closed one. After each tap
// exactly one of the two layers is visible.
TEST_F(IapPopupTest, TabsSwitchTheLayersAndTheirLooks) {
    IapPopup* popup = openStore();
    answerQuery({coins(100), gems(10)});
    testsupport::tapNode(popup->getGemTab());
    runFrames(1);
    EXPECT_EQ(popup->getCurrentTab(), 1);
    EXPECT_EQ(popup->getCoinTab()->getSelectedIndex(), 1u);
    EXPECT_EQ(popup->getGemTab()->getSelectedIndex(), 0u);
    EXPECT_FALSE(popup->getCoinLayer()->isVisible());
    EXPECT_TRUE(popup->getGemLayer()->isVisible());

    // Going back checks that a tab which has been closed once can take its open look again.
    testsupport::tapNode(popup->getCoinTab());
    runFrames(1);
    EXPECT_EQ(popup->getCurrentTab(), 0);
    EXPECT_EQ(popup->getCoinTab()->getSelectedIndex(), 0u) << "back in its large look";
    EXPECT_EQ(popup->getGemTab()->getSelectedIndex(), 1u);
    EXPECT_TRUE(popup->getCoinLayer()->isVisible());
    EXPECT_FALSE(popup->getGemLayer()->isVisible());
}

TEST_F(IapPopupTest, TheBackKeyClosesTheStoreButNotWhileItWaits) {
    IapPopup* popup = openStore();
    // The query has not been answered yet, so this key press reaches a store that is still
    // waiting.
    qe::KeypadDispatcher::getInstance().dispatchBackClicked();
    runFrames(30);
    EXPECT_NE(front<ConnectingPopup>(), nullptr) << "the connecting popup ignores the back key";

    answerQuery({coins(100)});
    // Closing removes the popup from its parent, and the test reads getParent() after that, so it
    // needs its own reference.
    popup->retain();
    qe::KeypadDispatcher::getInstance().dispatchBackClicked();
    runFrames(30);
    EXPECT_EQ(popup->getParent(), nullptr) << "closed";
    EXPECT_EQ(PopupManager::getFront(), nullptr);
    popup->release();
}
