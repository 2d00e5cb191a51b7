/*
 * Shows the reward and level-up popups on a game screen and compares their icons, amounts and
 * texts with tables of expected values. In each case reward() builds the amounts, showWith() hands
 * them to the popup and shows it, and icons() reads the result back from the node tree. The cases
 * of a test share one screen, so a popup is closed and settled before the next one is shown. The
 * number formatting at the end is checked without any screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/RewardIcon.h"
#include "Classes/Popup/RewardPopup.h"
#include "engine/base/Array.h"
#include "engine/base/MessageBox.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/GameScreenTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;

namespace {

const char* const kGems = "popup/quest_reward_icon_cash.png";
const char* const kCoins = "popup/quest_reward_icon_coins.png";
const char* const kExp = "popup/quest_reward_icon_exp.png";
// The item icon node shows the category's picture with the item's on it.
const char* const kTopIcon = "avatar/female/items_icon/top/icon_top.png";

struct Icon {
    std::string image;
    Vec2 position;
    std::string amount;
    bool operator==(const Icon& o) const { return image == o.image && position == o.position && amount == o.amount; }
};
// GoogleTest picks this up to print a mismatch as readable icons.
std::ostream& operator<<(std::ostream& out, const Icon& i) {
    return out << i.image << " at " << i.position.x << "," << i.position.y << " " << i.amount;
}

class RewardPopupsTest : public qtest::GameScreenTest {
protected:
    // Every message box left in the log fails the test, so an engine assertion along the way
    // cannot go unnoticed. The log is read before the base class tears the screen down.
    void TearDown() override {
        for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        GameScreenTest::TearDown();
    }
    // A null item means none. Amounts are passed on as they are, negative ones too, which the -5
    // case needs.
    static RewardObject* reward(int coin, int gem, int exp, Item* item = nullptr) {
        RewardObject* r = RewardObject::createWithID("myProfile");
        r->setCoin(coin);
        r->setGem(gem);
        r->setExp(exp);
        r->setItem(item);
        return r;
    }
    // The icons of the panel: its children at z-order 2, with the "+amount" they carry.
    static std::vector<Icon> icons(Node* panel) {
        std::vector<Icon> found;
        for (Ref* r : *panel->getChildren()) {
            auto* node = static_cast<Node*>(r);
            // A label at this z-order is text of the panel itself and not an icon.
            if (node->getZOrder() != 2 || dynamic_cast<LabelTTF*>(node)) continue;
            // Stays empty for an icon without a label.
            std::string amount;
            for (Ref* c : *node->getChildren())
                if (auto* label = dynamic_cast<LabelTTF*>(c)) amount = label->getString();
            found.push_back({node->getImageFile(), node->getPosition(), amount});
        }
        return found;
    }
    template <class T>
    T* showWith(T* popup, RewardObject* r) {
        // The reward has to be in place before show(), which is when a popup that need not wait
        // builds its content.
        popup->setRewardObject(r);
        popup->show();
        settle();
        return popup;
    }
    // Relies on the panel being the popup's first child.
    static Node* panelOf(RewardPopup* popup) { return static_cast<Node*>(popup->getChildren()->objectAtIndex(0)); }
};

TEST_F(RewardPopupsTest, RewardIconsStandByWhichAmountsArePresent) {
    struct Case {
        int coin, gem, exp;
        std::vector<Icon> expected;
    };
    // The order is gems, coins, experience, with absent amounts left out, and the number of icons
    // decides the places: one stands at x 120, two at 77 and 159, three at 48, 120 and 191. So 10
    // coins and 5 experience put the coins at 77, but adding 3 gems moves them to 120.
    const Case cases[] = {
        {10, 0, 5, {{kCoins, Vec2(77, 65), "+10"}, {kExp, Vec2(159, 65), "+5"}}},
        {10, 3, 5, {{kGems, Vec2(48, 65), "+3"}, {kCoins, Vec2(120, 65), "+10"}, {kExp, Vec2(191, 65), "+5"}}},
        {7, 2, 0, {{kGems, Vec2(77, 65), "+2"}, {kCoins, Vec2(159, 65), "+7"}}},
        {0, 2, 9, {{kGems, Vec2(77, 65), "+2"}, {kExp, Vec2(159, 65), "+9"}}},
        {0, 0, 4, {{kExp, Vec2(120, 65), "+4"}}},
        {-5, 0, 0, {}},  // nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coin << "/" << c.gem << "/" << c.exp);
        RewardPopup* popup = showWith(RewardPopup::create(), reward(c.coin, c.gem, c.exp));
        EXPECT_EQ(icons(panelOf(popup)), c.expected);
        EXPECT_NE(qtest::findNodeShowing(popup, "You earned"), nullptr);
        popup->hide();
        settle();
    }
}

TEST_F(RewardPopupsTest, AnItemIsShownOnlyWhenNothingElseIs) {
    AvatarItem* top = AvatarItem::createWithItemID("top_2");
    ASSERT_NE(top, nullptr);
    top->retain();  // frames drain the pool
    RewardPopup* popup = showWith(RewardPopup::create(), reward(0, 0, 0, top));
    std::vector<Icon> shown = icons(panelOf(popup));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, Vec2(120, 55));
    EXPECT_EQ(shown[0].image, kTopIcon);
    popup->hide();
    settle();

    // The same item with a single gem: the gem icon takes over and the item is left out.
    popup = showWith(RewardPopup::create(), reward(0, 1, 0, top));
    shown = icons(panelOf(popup));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].image, kGems);
    popup->hide();
    settle();

    LevelupPopup* levelup = showWith(LevelupPopup::create(), reward(0, 0, 0, top));
    shown = icons(levelup->getBackground());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, Vec2(39, 90));
    EXPECT_EQ(shown[0].image, kTopIcon);
    top->release();
}

// The first amount present in the order gems, coins, experience gets the only place, so 100 coins
// with 5 gems show just "+5". With nothing to give, the texts still appear, without an icon.
TEST_F(RewardPopupsTest, LevelUpShowsOneBonusGemsFirst) {
    struct Case {
        int coin, gem, exp;
        std::vector<Icon> expected;
    };
    const Case cases[] = {
        {100, 5, 0, {{kGems, Vec2(39, 90), "+5"}}},
        {100, 0, 20, {{kCoins, Vec2(39, 90), "+100"}}},
        {0, 0, 20, {{kExp, Vec2(39, 90), "+20"}}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coin << "/" << c.gem << "/" << c.exp);
        LevelupPopup* popup = showWith(LevelupPopup::create(), reward(c.coin, c.gem, c.exp));
        popup->retain();  // past its removal, to see it gone
        EXPECT_EQ(icons(popup->getBackground()), c.expected);
        EXPECT_NE(qtest::findNodeShowing(popup, "You reached level 1!"), nullptr);
        EXPECT_NE(qtest::findNodeShowing(popup, "Your rewards:"), nullptr);
        // Fires the button directly; a real tap at its place on screen is part of the next test.
        popup->getOkButton()->activate();
        settle();
        EXPECT_EQ(popup->getParent(), nullptr);
        popup->release();
    }
}

TEST_F(RewardPopupsTest, ATapAnywhereClosesTheRewardButTheLevelUpWaitsForOk) {
    uitest::Finger finger;
    RewardPopup* popup = showWith(RewardPopup::create(), reward(10, 0, 0));
    // Keeps the popup alive through the frames of settle(), so that its missing parent can be
    // checked.
    popup->retain();
    finger.tap(5, 470);  // far outside the panel
    settle();
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();

    LevelupPopup* levelup = showWith(LevelupPopup::create(), reward(10, 0, 0));
    finger.tap(5, 470);
    levelup->buttonPressed(nullptr);  // anything but its OK button
    settle();
    // Must be an ASSERT: the lines below use the popup, which would be gone had either attempt
    // closed it.
    ASSERT_EQ(front(), levelup);
    // The OK button, tapped where it shows on screen.
    const Vec2 ok = levelup->getOkButton()->convertToWorldSpace(Vec2(10, 10));
    finger.tap(ok.x, ok.y);
    settle();
    EXPECT_EQ(front(), nullptr);

    // Both close by the back key.
    const std::function<BasePopup*()> shows[] = {
        [&] { return showWith(RewardPopup::create(), reward(1, 0, 0)); },
        [&] { return showWith(LevelupPopup::create(), reward(1, 0, 0)); },
    };
    for (const auto& show : shows) {
        // Comparing addresses works because the loop takes each entry by reference; a copy would
        // never match.
        SCOPED_TRACE(&show == &shows[0] ? "reward" : "level-up");
        BasePopup* p = show();
        ASSERT_EQ(front(), p);
        pressBackKey();
        settle();
        EXPECT_EQ(front(), nullptr);
    }
}

TEST(RewardIconTest, ALocalisedLevelTextIsFilledWithoutPrintf) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // With 12, the first %d becomes the number, %% becomes a single percent sign and a second %d
    // stays. Other specifiers and a lone % must come through as plain text: printf would look for
    // arguments that nobody passed.
    const Case cases[] = {
        {"You reached level %d!", "You reached level 12!"},
        {"%d%% done, %d again", "12% done, %d again"},
        {"no number", "no number"},
        {"%s %n %", "%s %n %"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardIcon::formatWithNumber(c.text, 12), c.expected) << c.text;
}

}  // namespace
