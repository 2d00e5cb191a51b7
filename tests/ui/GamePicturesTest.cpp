/*
 * Builds the status bar and the game's popups once per resource set and fails for each message box
 * logged on the way. Pictures are requested while a node is created or, for popups, in
 * loadPopup(), so nothing has to be rendered. The resource directory must be switched before the
 * nodes are built.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/Object/RewardObject.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/DoubleBonusPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GameScreenTest.h"

using namespace qe;

namespace {

class GamePicturesTest : public qtest::GameScreenTest {};

// Every picture the status bar and the game popups name is drawn, in both resource sets.
TEST_F(GamePicturesTest, EveryPictureOfTheBarAndThePopupsExistsInBothSets) {
    // All three amounts are non-zero, so the reward popups have coins, gems and experience to
    // show.
    RewardObject* everything = RewardObject::createWithID("myProfile");
    everything->setCoin(1);
    everything->setGem(1);
    everything->setExp(1);
    const std::function<Node*()> builds[] = {
        [] { return TopStatusBar::create(); },
        [] { return ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO); },
        [] { return NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_COIN); },
        [] { return EnergyRefillPopup::create(); },
        [] { return DoubleBonusPopup::create(); },
        [] { return ConnectingPopup::create(); },
        [&] {
            RewardPopup* p = RewardPopup::create();
            p->setRewardObject(everything);
            return p;
        },
        [&] {
            LevelupPopup* p = LevelupPopup::create();
            p->setRewardObject(everything);
            return p;
        },
    };
    for (const char* set : {"sd", "hd"}) {
        SCOPED_TRACE(set);
        FileUtils::getInstance().setResourceDirectory(set);
        // Emptied for each set, so that messages from "sd" are not reported again under "hd".
        MessageBox::clearLog();
        for (const auto& build : builds) {
            Node* node = build();
            // Stops the test before a null node is used; the pointer difference gives the
            // builder's index in the list, counted from 0.
            ASSERT_NE(node, nullptr) << "build " << &build - builds << " of the list";
            if (auto* popup = dynamic_cast<BasePopup*>(node)) popup->loadPopup();
        }
        // ADD_FAILURE does not end the test, so one run lists all the logged messages of both
        // sets.
        for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << set << ": " << box.text;
    }
}

}  // namespace
