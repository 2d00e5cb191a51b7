// Every screen and popup of the first town (street, shops, store, settings), opened in every
// language: the checks and the screenshots are those of qtest::ScreenTextsTest.
#include <gtest/gtest.h>

#include <string>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/DoubleBonusPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/IapPopup.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/Popup/SettingPopup.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/UI/ClosetItemCell.h"
#include "Classes/UI/ItemTable.h"
#include "engine/base/Array.h"
#include "engine/ui/MenuItemToggle.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

// A pack of the store in the form the services deliver it (JSON text nested in JSON text).
std::string quoted(const std::string& json) {
    // Only quotes and backslashes get a backslash in front, so `{"qty":1}` becomes
    // `"{\"qty\":1}"`. Other characters pass through as they are, so the input must hold no line
    // breaks or other control characters, which JSON forbids inside a string.
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Builds the text from the inside out: the product is quoted into the bundle, and the bundle is
// quoted into the package, so the product's own quotes end up escaped twice. Dropping or adding a
// call of quoted() at one level breaks the nesting for the levels within it. The package id joins
// product and quantity ("Coins2600"), so ids differ as long as those pairs do.
TessaraProductPackage* pack(const std::string& product, int quantity, bool promoted) {
    const std::string productJson = R"({"productid":")" + product + R"(","type":1,"cargo":"{}"})";
    const std::string bundle = R"({"qty":)" + std::to_string(quantity) + R"(,"product":)" + quoted(productJson) + "}";
    const std::string cargo = promoted ? R"({"promotion_title":"Best value"})" : "{}";
    const std::string json = R"({"packageid":")" + product + std::to_string(quantity) + R"(","bundles":[)" +
                             quoted(bundle) + R"(],"name":"","price":"$1","isPromotion":)" +
                             (promoted ? "true" : "false") + R"(,"cargo":)" + quoted(cargo) + R"(,"duration":0})";
    // The characters belong to the local string and are gone once this function returns.
    return TessaraProductPackage::createWithJson(json.c_str());
}

// Each helper builds a screen through addScreen and returns it, so a case can go on to scroll it,
// press its buttons or open a popup over it. Popups go through show(), after the street beneath
// them.
class TextsFitTest : public qtest::ScreenTextsTest {
protected:
    TextsFitTest() : ScreenTextsTest("town_texts") {}
    void SetUp() override {
        ScreenTextsTest::SetUp();
        // A new player on her first day, so the street advertises the welcome bonus.
        MainStreetScene::setSavedStreetPosition(Vec2(0, 0));
    }

    MainStreetScene* street() { return addScreen(MainStreetScene::create()); }
    ShopScene* shop(int shopID) { return addScreen(ShopScene::createWithShopID(shopID)); }

    // The store over the street with the desk store's packs, two of each currency promoted. Without
    // the services it first says the store cannot be reached; that message goes.
    IapPopup* storeWithPacks() {
        street();
        // The static_cast is unchecked: it relies on show() handing back the very popup created on
        // this line.
        auto* store = static_cast<IapPopup*>(show(IapPopup::create()));
        // Up to three rounds, because the message may not be in front yet when the first one
        // looks. Each round lets the screen settle, then hides a ConfirmPopup if one is in front;
        // a round that finds none does nothing.
        for (int i = 0; i < 3; ++i) {
            settle();
            if (auto* unavailable = frontAs<ConfirmPopup>()) unavailable->hide();
        }
        // The last round may have just hidden a message, so the screen settles once more before
        // the packs arrive.
        settle();
        Array* packs = Array::create();
        for (int quantity : {100, 500, 1200, 2600, 5500, 15000})
            packs->addObject(pack("Coins", quantity, quantity == 2600 || quantity == 15000));
        for (int quantity : {10, 55, 120, 250, 650, 1400})
            packs->addObject(pack("Cash", quantity, quantity == 120 || quantity == 1400));
        // Calls the store's success handler directly, in place of an answer from the services.
        store->queryPackageSuccess(packs);
        return store;
    }
};

TEST_P(TextsFitTest, EveryTownTextFitsItsPanelAndReads) {
    // Each entry pairs a screen's name with a closure that builds it. The closures reach the
    // fixture's helpers through the captured this, and each one builds its own street or shop, so
    // no case leans on what an earlier one left open.
    checkScreens({
        {"street", [&] { street(); }},
        {"street_bubble",
         [&] {
             // Scrolled to the cash machine, where the welcome-bonus bubble hangs; energy is low so
             // the energy text stands half on the empty box.
             PlayerProfile::shareInstance()->setEnergy(2);
             // The energy is already 2 when street() runs here, so the street is built with the
             // low figure. The negative x moves the content left, which brings a part further to
             // the right into view.
             street()->getStreetView()->setContentOffset(Vec2(-930, 0));
         }},
        {"double_bonus",
         [&] {
             street();
             show(DoubleBonusPopup::create());
         }},
        {"store_unavailable",
         [&] {
             // Unlike storeWithPacks(), this case hides nothing, so the store's message is left on
             // the screen.
             street();
             show(IapPopup::create());
         }},
        {"store_coins", [&] { storeWithPacks(); }},
        {"store_gems", [&] { storeWithPacks()->getGemTab()->activate(); }},
        {"settings",
         [&] {
             street();
             show(SettingPopup::create());
         }},
        {"settings_languages",
         [&] {
             street();
             auto* settings = static_cast<SettingPopup*>(show(SettingPopup::create()));
             // The popup gets time to open before its language button is activated.
             settle();
             settings->getLanguageRowButton()->activate();
         }},
        {"settings_connecting",
         [&] {
             street();
             BasePopup* settings = show(SettingPopup::create());
             settle();
             // The connecting popup opens inside the settings popup instead of over the street,
             // hence showInternalPopup() on that popup and not show().
             settings->showInternalPopup(ConnectingPopup::create());
         }},
        {"coin_shortfall",
         [&] {
             street();
             show(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_COIN));
         }},
        {"gem_shortfall",
         [&] {
             street();
             show(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM));
         }},
        {"energy_refill",
         [&] {
             street();
             show(EnergyRefillPopup::create());
         }},
        {"reward",
         [&] {
             street();
             // Coins, gems and experience are all set, so the popup has a figure for each. The
             // reward goes in before show(), just as GamePicturesTest sets it before loadPopup().
             RewardObject* reward = RewardObject::createWithID("myProfile");
             reward->setCoin(1200);
             reward->setGem(55);
             reward->setExp(30);
             RewardPopup* popup = RewardPopup::create();
             popup->setRewardObject(reward);
             show(popup);
         }},
        {"level_up",
         [&] {
             street();
             RewardObject* reward = RewardObject::createWithID("myProfile");
             reward->setCoin(500);
             reward->setGem(5);
             LevelupPopup* popup = LevelupPopup::create();
             popup->setRewardObject(reward);
             show(popup);
         }},
        {"club_coming_soon", [&] { street()->clubScene(nullptr); }},
        {"restart_question",
         [&] {
             street();
             auto* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
             // The text is set before show(), so the popup already has its message when it opens.
             question->setString(text("restart_text"));
             show(question);
         }},
        {"connection_failed",
         [&] {
             street();
             auto* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
             message->setString(text("connect_fail_text"));
             show(message);
         }},
        {"shop_1", [&] { shop(1)->getClosetLayer()->chooseItem(0); }},
        {"shop_1_buy",
         [&] {
             ClosetLayer* closet = shop(1)->getClosetLayer();
             // The item is chosen first because the cell fetched next comes from the closet's item
             // table.
             closet->chooseItem(0);
             auto* cell = dynamic_cast<ClosetItemCell*>(closet->getItemTable()->cellAtIndex(0));
             // The cast gives null when there is no cell at 0 or it is of another type. ASSERT_NE
             // then returns from this lambda only, which is enough to keep the next line from
             // using a null cell.
             ASSERT_NE(cell, nullptr);
             cell->buyButtonPressed(nullptr);
         }},
        {"shop_2", [&] { shop(2)->getClosetLayer()->chooseItem(0); }},
    });
}

// Runs the whole list of screens once for each entry of kStringsLanguages, with the test instance
// named by languageTestName.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsFitTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
