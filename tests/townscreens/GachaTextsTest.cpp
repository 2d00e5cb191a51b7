// The fashion fortune in every language: the start card, the prizes, a prize of each kind at the
// end of a spin, and the messages a spin can end in, reached through the machine's own handle.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/GachaStartPopup.h"
#include "Classes/Scene/GachaMachine.h"
#include "Classes/Scene/GachaScene.h"
#include "engine/base/Array.h"
#include "engine/base/MessageBox.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

class GachaTextsTest : public qtest::ScreenTextsTest {
protected:
    GachaTextsTest() : ScreenTextsTest("gacha_texts") {}

    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    static Array* machineRows() { return DBManager::shareInstance()->loadGachaItemWithGachaID(0); }
    // The machine with its start card put away, ready for the handle.
    GachaScene* readyMachine(Array* rows = machineRows()) {
        GachaScene* gacha = addScreen(GachaScene::createWithGachaItems(rows));
        settle();
        if (auto* start = frontAs<GachaStartPopup>()) start->hide();
        settle();
        return gacha;
    }
    // The first seed of the draws whose prize is of kind T, as the machine draws it.
    template <class T>
    static unsigned seedDrawing() {
        GachaMachine machine(machineRows());
        for (unsigned seed = 1; seed < 100; ++seed) {
            std::srand(seed);
            if (dynamic_cast<T*>(machine.drawPrize(profile()))) return seed;
        }
        ADD_FAILURE() << "no seed draws that kind of prize";
        return 1;
    }
    // A spin to its end with the draws seeded: the prize shows over the start card.
    void spin(unsigned seed) {
        GachaScene* gacha = readyMachine();
        std::srand(seed);
        gacha->handlePressed(nullptr);
        runFrames(60 * 6);
    }
};

TEST_P(GachaTextsTest, EveryGachaTextFitsItsPanelAndReads) {
    checkScreens({
        {"gacha_start", [&] { addScreen(GachaScene::create()); }},
        {"gacha_prizes",
         [&] {
             addScreen(GachaScene::create());
             settle();
             BasePopup* start = front();
             ASSERT_NE(start, nullptr);
             static_cast<GachaStartPopup*>(start)->buttonPressed(findItem(start, GachaStartPopup::kRewardsTag));
         }},
        {"gacha_won_item", [&] { spin(seedDrawing<AvatarItem>()); }},
        {"gacha_won_pack", [&] { spin(seedDrawing<CurrencyItem>()); }},
        {"gacha_gem_shortfall",
         [&] {
             profile()->setGem(0);
             readyMachine()->handlePressed(nullptr);
         }},
        {"gacha_out_of_order", [&] { addScreen(GachaScene::createWithGachaItems(Array::create())); }},
        {"gacha_save_failed",
         [&] {
             GachaScene* gacha = readyMachine();
             // The save worker's own connection meets the refusal too, as a phone's full storage.
             StorageFaults::set(StorageFaults::Fault::ReadOnly);
             {
                 qtest::ExpectMessageBox cannotSave(text("data_notice_title"), text("data_cannot_save_text"), 1);
                 gacha->handlePressed(nullptr);
             }
             StorageFaults::set(StorageFaults::Fault::None);
             MessageBox::clearLog();  // the refused write's own report
         }},
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GachaTextsTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
