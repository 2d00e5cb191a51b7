/*
 * Shows the popups that ask the player something, presses their buttons or the back key, and reads
 * the answer once the popup has gone. showAndKeep holds an extra reference, because a popup leaves
 * the scene before its pressed tag and data are read. settle lets an animation finish, so it has
 * to come between a press and any check that the popup is gone. Layout, prices and label colours
 * are checked on the popups while they are showing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/DoubleBonusPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/StandInPopup.h"

using namespace qe;

namespace {

class AnswerPopupsTest : public qtest::GameScreenTest {
protected:
    // Shows the popup, lets it arrive, and keeps it alive past its removal for the answer.
    template <class T>
    T* showAndKeep(T* popup) {
        popup->retain();
        kept.push_back(popup);
        popup->show();
        settle();
        return popup;
    }
    // Any message box fails the test, whichever popup caused it. The extra references are given
    // back before the base class takes the screen down.
    void TearDown() override {
        // Every picture was found and no check failed.
        for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        for (BasePopup* p : kept) p->release();
        GameScreenTest::TearDown();
    }
    // Activates the button directly, without a touch. A missing button ends only this helper,
    // since the assertion returns from the function it stands in; the test itself goes on with the
    // failure recorded.
    void press(BasePopup* popup, int tag) {
        MenuItem* button = findItem(popup, tag);
        ASSERT_NE(button, nullptr) << "no button " << tag;
        button->activate();
    }
    // Having no parent is not enough, as that is also true of a popup that was never shown. It
    // must have been reported as disappeared too.
    bool isGone(BasePopup* popup) const {
        return popup->getParent() == nullptr &&
               std::find(disappeared.begin(), disappeared.end(), popup) != disappeared.end();
    }
    // Owns one reference to each popup shown through showAndKeep until TearDown.
    std::vector<BasePopup*> kept;
};

TEST_F(AnswerPopupsTest, ConfirmReportsItsTagAndTheButtonPressed) {
    struct Case {
        CONFIRM_POPUP_TYPE type;
        int press;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {CONFIRM_POPUP_TYPE_YES_NO, ConfirmPopup::kNoTag, {"Yes", "No"}},
        {CONFIRM_POPUP_TYPE_YES_NO, ConfirmPopup::kYesTag, {"Yes", "No"}},
        {CONFIRM_POPUP_TYPE_OK, ConfirmPopup::kYesTag, {"OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == CONFIRM_POPUP_TYPE_OK ? "ok" : "yes/no") << " popup, pressing "
                                        << c.press);
        ConfirmPopup* popup = ConfirmPopup::createWithType(c.type);
        // The popup's own tag tells its caller which question was asked and is separate from the
        // button pressed, so 18 must still be there after the answer.
        popup->setTag(18);
        popup->setString("Buy this dress?");
        String* data = String::create("top_2");
        popup->setData(data);
        showAndKeep(popup);
        EXPECT_NE(qtest::findNodeShowing(popup, "Buy this dress?"), nullptr);
        for (const std::string& label : c.labels) EXPECT_NE(qtest::findNodeShowing(popup, label), nullptr) << label;
        if (c.type == CONFIRM_POPUP_TYPE_OK) {
            EXPECT_EQ(findItem(popup, ConfirmPopup::kNoTag), nullptr);
            // A single button sits in the middle at 100. With two, they stand 39 points to either
            // side: 61 and 139.
            EXPECT_EQ(findItem(popup, 0)->getPosition(), Vec2(100, 24));
        } else {
            EXPECT_EQ(findItem(popup, 0)->getPosition(), Vec2(61, 24));
            EXPECT_EQ(findItem(popup, 1)->getPosition(), Vec2(139, 24));
        }
        // The first press decides the answer. The one after it goes to the other button of a
        // yes/no popup, while an OK popup has only button 0 and gets that one again.
        press(popup, c.press);
        // A second tap while it slides out does not change the answer.
        press(popup, c.press == 0 && c.type == CONFIRM_POPUP_TYPE_YES_NO ? 1 : 0);
        settle();
        ASSERT_TRUE(isGone(popup));
        EXPECT_EQ(popup->getTag(), 18);
        EXPECT_EQ(popup->getPressedTag(), c.press);
        // Compares the pointers, so the very object handed in must come back, not an equal string.
        EXPECT_EQ(popup->getData(), data);
    }
}

TEST_F(AnswerPopupsTest, ShortfallNamesTheCurrencyAndBuyQueuesOneStore) {
    // Takes the place of the store popup and counts in made how often one is created.
    qtest::ScopedStandIn store("IapPopup");
    NotEnoughPopup* coins = showAndKeep(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_COIN));
    EXPECT_NE(qtest::findNodeShowing(coins, "Not enough coins. Get more?"), nullptr);
    press(coins, 0);
    // Two frames are enough for the popup to start leaving but not to be gone, so its button can
    // still be found and pressed.
    runFrames(2);
    press(coins, 0);  // the double tap arrives while the popup animates out
    EXPECT_EQ(store.made, 1);
    settle();
    EXPECT_TRUE(isGone(coins));
    EXPECT_EQ(coins->getPressedTag(), 0);
    auto* opened = frontAs<qtest::StandInPopup>();
    ASSERT_NE(opened, nullptr) << "the store opens once the shortfall popup has gone";
    EXPECT_EQ(opened->getName(), "IapPopup");
    // Closes the store so that the second half starts without it and can expect an empty front at
    // the end.
    opened->hide();

    NotEnoughPopup* gems = showAndKeep(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM));
    EXPECT_NE(qtest::findNodeShowing(gems, "Not enough gems. Get more?"), nullptr);
    // Declining closes the popup without creating a store, so made stays at 1 from the first half.
    press(gems, 1);
    settle();
    EXPECT_TRUE(isGone(gems));
    EXPECT_EQ(gems->getPressedTag(), 1);
    EXPECT_EQ(store.made, 1);
    EXPECT_EQ(front(), nullptr);
}

// The popups that ignore the key stay up until something else closes them; the other two go away
// as they would after a button.
TEST_F(AnswerPopupsTest, BackKeyClosesOnlyShortfallAndDoubleBonus) {
    struct Case {
        std::string name;
        std::function<BasePopup*()> make;
        bool closes;
    };
    const Case cases[] = {
        {"confirm", [] { return ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO); }, false},
        {"energy refill", [] { return EnergyRefillPopup::create(); }, false},
        {"connecting", [] { return ConnectingPopup::create(); }, false},
        {"shortfall", [] { return NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM); }, true},
        {"double bonus", [] { return DoubleBonusPopup::create(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasePopup* popup = showAndKeep(c.make());
        ASSERT_EQ(front(), popup);
        pressBackKey();
        settle();
        EXPECT_EQ(isGone(popup), c.closes);
        if (auto* shortfall = dynamic_cast<NotEnoughPopup*>(popup)) {
            // The tag also reads 0 after the back key, the same as for button 0, so the tag alone
            // does not tell the two apart.
            EXPECT_EQ(shortfall->getPressedTag(), 0);
        }
        // Popups that stayed are closed here, since the next case expects its own popup in front.
        if (!c.closes) {
            popup->hide();
            settle();
            EXPECT_TRUE(isGone(popup));
        }
    }
}

TEST_F(AnswerPopupsTest, EnergyRefillAlwaysShowsAFullStripAndItsPrice) {
    // One energy is left, yet the strip must read 5/5: it shows what the refill gives, not what
    // the player has.
    PlayerProfile::shareInstance()->setEnergy(1);
    EnergyRefillPopup* popup = showAndKeep(EnergyRefillPopup::create());
    auto* amount = dynamic_cast<LabelTTF*>(qtest::findNodeShowing(popup, "5/5"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getColor(), Color3B(199, 114, 0));
    // Searches inside button 0, so a price drawn elsewhere on the popup would not count.
    EXPECT_NE(qtest::findNodeShowing(findItem(popup, 0), "40"), nullptr);
    EXPECT_NE(qtest::findNodeShowing(findItem(popup, 1), "No"), nullptr);
    press(popup, 1);
    settle();
    EXPECT_TRUE(isGone(popup));
    EXPECT_EQ(popup->getPressedTag(), 1);
}

// Every label a button carries, price figures included, is white on the button and pale yellow
// while it is held down.
TEST_F(AnswerPopupsTest, EveryButtonLabelTakesThePressedColourWhileHeld) {
    struct Case {
        const char* name;
        std::function<BasePopup*()> make;
    };
    const std::vector<Case> cases = {
        {"yes/no confirm", [] { return ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO); }},
        {"ok confirm", [] { return ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK); }},
        {"shortfall", [] { return NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM); }},
        {"energy refill", [] { return EnergyRefillPopup::create(); }},
        {"double bonus", [] { return DoubleBonusPopup::create(); }},
    };
    // Looks at direct children only, so a label nested deeper in a button face would not be
    // checked.
    const auto labelsOf = [](Node* face) {
        std::vector<LabelTTF*> labels;
        for (Ref* child : *face->getChildren())
            if (auto* label = dynamic_cast<LabelTTF*>(child)) labels.push_back(label);
        return labels;
    };
    for (const Case& c : cases) {
        BasePopup* popup = showAndKeep(c.make());
        for (int tag : {0, 1}) {
            auto* button = dynamic_cast<MenuItemSprite*>(findItem(popup, tag));
            // The OK popup has no button 1, so a missing button is passed over here.
            if (!button) continue;
            const std::vector<LabelTTF*> normal = labelsOf(button->getNormalImage());
            const std::vector<LabelTTF*> held = labelsOf(button->getSelectedImage());
            ASSERT_FALSE(normal.empty()) << c.name << " button " << tag;
            // Both faces must carry the same number of labels before they are compared pair by
            // pair, or the index could run past the shorter list.
            ASSERT_EQ(normal.size(), held.size()) << c.name << " button " << tag;
            for (size_t i = 0; i < normal.size(); ++i) {
                EXPECT_EQ(normal[i]->getColor(), Color3B(255, 255, 255)) << c.name << " " << normal[i]->getString();
                EXPECT_EQ(held[i]->getColor(), PopupLayout::kPressedTextColor) << c.name << " " << held[i]->getString();
                EXPECT_EQ(held[i]->getString(), normal[i]->getString()) << c.name;
            }
        }
        popup->hide();
        settle();
    }
}

// Each line is placed from the measured height of the one above it, so a text that wraps pushes
// the rest down. If the first line at 180 were 20 high, the second would stand at 180 - 20 - 8 =
// 152.
TEST_F(AnswerPopupsTest, DoubleBonusStacksItsLinesEightPointsApart) {
    DoubleBonusPopup* popup = showAndKeep(DoubleBonusPopup::create());
    Node* previous = nullptr;
    for (int line = 1; line <= 4; ++line) {
        const std::string key = stringWithFormat("double_bonus_text_%d", line);
        SCOPED_TRACE(key);
        Node* text = qtest::findNodeShowing(popup, PopupLayout::text(key));
        ASSERT_NE(text, nullptr) << key;
        if (!previous)
            EXPECT_FLOAT_EQ(text->getPositionY(), 180);
        else
            EXPECT_FLOAT_EQ(text->getPositionY(), previous->getPositionY() - previous->getContentSize().height - 8);
        previous = text;
    }
    press(popup, 0);
    settle();
    EXPECT_TRUE(isGone(popup));
}

}  // namespace
