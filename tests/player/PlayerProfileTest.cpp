/*
 * Checks the rules of the player profile: caps on money, energy and level, levelling through the
 * experience table, owned and worn items, and the boyfriend's present timer. Rewards go in as
 * posted notifications and take effect before the post returns, so a test can read the result at
 * once. Results are seen in three places: the shared profile, the notifications it sends, and the
 * copy it writes to the store. Apart from the tests that call newProfile, cases start from a bare
 * profile at level 1 with no money or items.
 */
#include <functional>
#include <string>
#include <vector>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBLevelup.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ProfileFixture.h"

namespace {

// Counts the notifications of one name and keeps their objects.
class Listener : public qe::Ref {
public:
    // The callback captures this, so the observer must be removed before the listener goes away;
    // the destructor does that with the same name.
    explicit Listener(const std::string& name) : name_(name) {
        qe::NotificationCenter::getInstance()->addObserver(
            this, [this](qe::Ref* object) { objects.push_back(object); }, name_);
    }
    ~Listener() override { qe::NotificationCenter::getInstance()->removeObserver(this, name_); }
    // Plain pointers that are not retained, so they are only good for checks soon after the post.
    std::vector<qe::Ref*> objects;

private:
    std::string name_;
};

class PlayerProfileTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        profile = PlayerProfile::shareInstance();
    }
    // The target must match the profile's own ID for the reward to count; the default does, and
    // another value tests the filter.
    static void pay(const std::function<void(RewardObject*)>& fill, const std::string& target = "myProfile") {
        RewardObject* reward = RewardObject::createWithID(target);
        fill(reward);
        qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", reward);
    }
    // Gives null for a level outside the table, so use it only with levels the table covers.
    static DBLevelup* band(int level) { return PlayerProfile::shareInstance()->findDBLevel(level); }
    // The cast is unchecked: pass only arrays of avatar items. The order is kept, as several tests
    // depend on it.
    static std::vector<std::string> ids(qe::Array* items) {
        std::vector<std::string> out;
        for (qe::Ref* item : *items) out.push_back(static_cast<AvatarItem*>(item)->getItemID());
        return out;
    }
    static int colourOf(qe::Ref* item) { return color3BToint444(static_cast<AvatarItem*>(item)->getCurrentColor()); }

    PlayerProfile* profile = nullptr;
};

TEST_F(PlayerProfileTest, CurrenciesEnergyAndLevelStopAtTheirCaps) {
    profile->setCoin(9999990);
    profile->setEnergy(4);
    pay([](RewardObject* r) {
        r->setCoin(100);
        // Every sum here overshoots: 9999990 + 100 coins, 0 + 20000000 gems and 4 + 5 energy. Each
        // must stop at its cap, not be refused.
        r->setGem(20000000);
        r->setEnergy(5);
    });
    EXPECT_EQ(profile->getCoin(), 9999999);
    EXPECT_EQ(profile->getGem(), 9999999);
    EXPECT_EQ(profile->getEnergy(), 5);
    profile->setLevel(250);
    EXPECT_EQ(profile->getLevel(), 200);
    // Saturating sums: a huge reward on a full purse neither wraps nor goes negative.
    pay([](RewardObject* r) { r->setCoin(2147483647); });
    // 9999999 + 2147483647 is 2157483646, more than a 32-bit int can hold, so the cap has to be
    // applied without first forming that sum in an int.
    EXPECT_EQ(profile->getCoin(), 9999999);
}

TEST_F(PlayerProfileTest, NegativeMoneyIsReportedAsACallerError) {
    qtest::ExpectMessageBox coins("Assert error", "function:setCoin ", 1);
    qtest::ExpectMessageBox gems("Assert error", "function:setGem ", 1);
    profile->setCoin(-5);
    profile->setGem(-7);
    // Exactly two boxes, in call order, so neither setter reports twice or sets off another
    // report.
    ASSERT_EQ(qe::MessageBox::log().size(), 2u);
    EXPECT_EQ(qe::MessageBox::log()[0].title, "Assert error");
    EXPECT_NE(qe::MessageBox::log()[0].text.find("function:setCoin"), std::string::npos);
    EXPECT_NE(qe::MessageBox::log()[1].text.find("function:setGem"), std::string::npos);
}

TEST_F(PlayerProfileTest, OneRewardRaisingTwoLevelsPaysBothBandsInOneLevelUp) {
    Listener levelUps("PLAYER_LEVEL_UP_NOTIFICATION");
    Listener updates("PLAYER_STATUS_UPDATE_NOTIFICATION");
    ASSERT_EQ(profile->getLevel(), 1);
    // Level 1 to 2 costs band 1 and level 2 to 3 costs band 2. The extra 7 must be left over as
    // experience at level 3.
    int need = band(1)->getRequireExp() + band(2)->getRequireExp();
    pay([need](RewardObject* r) {
        r->setExp(need + 7);
        r->setCoin(10);
    });
    EXPECT_EQ(profile->getLevel(), 3);
    EXPECT_EQ(profile->getExp(), 7);
    ASSERT_EQ(levelUps.objects.size(), 1u);
    auto* bonus = qe::as<RewardObject>(levelUps.objects[0]);
    ASSERT_NE(bonus, nullptr);
    // A band pays when its level is left behind, so climbing from 1 to 3 pays bands 1 and 2 but
    // not band 3.
    EXPECT_EQ(bonus->getCoin(), band(1)->getRewardCoin() + band(2)->getRewardCoin());
    EXPECT_EQ(bonus->getGem(), band(1)->getRewardGem() + band(2)->getRewardGem());
    // The reward's own 10 coins and the level bonus are both credited.
    EXPECT_EQ(profile->getCoin(), 10 + bonus->getCoin());
    EXPECT_EQ(profile->getGem(), bonus->getGem());
    // The reward's own update, then the bonus's.
    ASSERT_EQ(updates.objects.size(), 2u);
    EXPECT_EQ(updates.objects[0], profile);
    auto* stored = qe::as<Number<int>>(storedProfile()->objectForKey("level"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getValue(), 3);
}

TEST_F(PlayerProfileTest, ExperienceAtTheTopLevelIsDropped) {
    Listener levelUps("PLAYER_LEVEL_UP_NOTIFICATION");
    profile->setLevel(200);
    // There is no level to climb to, so the experience is thrown away and not stored up.
    pay([](RewardObject* r) { r->setExp(5000); });
    EXPECT_EQ(profile->getExp(), 0);
    EXPECT_TRUE(levelUps.objects.empty());

    profile->setLevel(199);
    // Far more than level 199 needs. One level is gained, the rest is dropped at the cap, and a
    // single level-up is announced.
    pay([](RewardObject* r) { r->setExp(2000000000); });
    EXPECT_EQ(profile->getLevel(), 200);
    EXPECT_EQ(profile->getExp(), 0);
    EXPECT_EQ(levelUps.objects.size(), 1u);
}

TEST_F(PlayerProfileTest, SetExpWithoutALevelRewardReportsAndStillLevels) {
    qtest::ExpectMessageBox reported("Assert error", "function:setExp ", 1);
    // Exactly the required amount is enough to level up. The null reward leaves nowhere to add the
    // band's bonus, which is reported, but the level still rises.
    profile->setExp(band(1)->getRequireExp(), nullptr);
    EXPECT_EQ(profile->getLevel(), 2);
    ASSERT_EQ(qe::MessageBox::log().size(), 1u);
    EXPECT_NE(qe::MessageBox::log()[0].text.find("function:setExp"), std::string::npos);
}

TEST_F(PlayerProfileTest, RewardsForOthersAndOtherObjectsChangeNothing) {
    Listener updates("PLAYER_STATUS_UPDATE_NOTIFICATION");
    pay([](RewardObject* r) { r->setCoin(500); }, "someoneElse");
    // The text equals the profile's ID but the object is no reward, so the handler must check the
    // type before using it.
    qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", qe::String::create("myProfile"));
    qe::NotificationCenter::getInstance()->postNotification("REWARD_NOTIFICATION", nullptr);
    EXPECT_EQ(profile->getCoin(), 0);
    EXPECT_TRUE(updates.objects.empty());
    // Nothing stored shows that ignored rewards do not trigger a save either.
    EXPECT_EQ(storedProfile(), nullptr);
}

TEST_F(PlayerProfileTest, RewardedAvatarItemsAreUnlockedCurrencyItemsAreNot) {
    // A currency item carried as the reward's item is not turned into money; coins are paid only
    // through setCoin.
    pay([](RewardObject* r) { r->setItem(CurrencyItem::createWithValue(500, 1, CURRENCY_TYPE_COIN)); });
    EXPECT_EQ(profile->getCoin(), 0);
    EXPECT_EQ(profile->getOwnAvatarItems()->count(), 0u);
    EXPECT_EQ(profile->getBuyItemCount(), 0);
    pay([](RewardObject* r) { r->setItem(AvatarItem::createWithItemID("top_2")); });
    EXPECT_EQ(ids(profile->getOwnAvatarItems()), std::vector<std::string>{"top_2"});
    EXPECT_EQ(profile->getBuyItemCount(), 1);
}

TEST_F(PlayerProfileTest, UnlockingCountsEveryCallButOwnsOnce) {
    for (int i = 0; i < 3; ++i) profile->unlockAvatarItem(AvatarItem::createWithItemID("hair_1"));
    // The counter follows calls, not distinct items, so it can exceed the number of owned items.
    EXPECT_EQ(profile->getBuyItemCount(), 3);
    EXPECT_EQ(ids(profile->getOwnAvatarItems()), std::vector<std::string>{"hair_1"});
}

TEST_F(PlayerProfileTest, OwnershipOfCopyByColourItemsFollowsTheColour) {
    AvatarItem* rouge = AvatarItem::createWithItemID("rouge_1");
    // Index 1 is used below, so the item needs at least two colours.
    ASSERT_GE(rouge->colorList.size(), 2u);
    profile->unlockAvatarItem(rouge);
    // A second instance, so that recolouring it cannot change the one already unlocked.
    AvatarItem* otherRouge = AvatarItem::createWithItemID("rouge_1");
    otherRouge->setCurrentColorByIndex(1);
    EXPECT_FALSE(profile->isOwnAvatarItem(otherRouge));
    profile->unlockAvatarItem(otherRouge);
    EXPECT_EQ(profile->getOwnAvatarItems()->count(), 2u);

    AvatarItem* hair = AvatarItem::createWithItemID("hair_1");
    profile->unlockAvatarItem(hair);
    AvatarItem* otherHair = AvatarItem::createWithItemID("hair_1");
    // With a single colour the check below still holds, but then it only compares equal items.
    if (otherHair->colorList.size() > 1) otherHair->setCurrentColorByIndex(1);
    EXPECT_TRUE(profile->isOwnAvatarItem(otherHair));
}

TEST_F(PlayerProfileTest, WearingANewTopReplacesTheOldAtTheEnd) {
    AvatarItem* oldTop = AvatarItem::createWithItemID("top_2");
    profile->equipAvatarItem(oldTop);
    profile->equipAvatarItem(AvatarItem::createWithItemID("hair_1"));
    profile->equipAvatarItem(AvatarItem::createWithItemID("bottom_1"));
    AvatarItem* newTop = AvatarItem::createWithItemID("top_1");
    profile->equipAvatarItem(newTop);
    // The old top was first in the list. It is removed and the new one is appended, not put in its
    // slot, so the worn order changes.
    EXPECT_EQ(ids(profile->getEquipAvatarItems()), (std::vector<std::string>{"hair_1", "bottom_1", "top_1"}));
    int topCategory = newTop->getDBAvatarItem()->getCategoryID();
    // The same pointer comes back, so the profile wears the very object it was given.
    EXPECT_EQ(profile->getAvatarItemFromEquipByCategory(topCategory), newTop);
    EXPECT_EQ(profile->getAvatarItemFromEquipByCategory(-1), nullptr);
}

TEST_F(PlayerProfileTest, NewPlayerOwnsEveryColourOfBodyAndRougeAndWearsTheFirstOutfit) {
    profile->newProfile();
    EXPECT_EQ(profile->getCoin(), 15000);
    EXPECT_EQ(profile->getGem(), 100);
    EXPECT_EQ(profile->getEnergy(), 5);
    EXPECT_EQ(profile->getLevel(), 1);
    EXPECT_EQ(profile->getPlayerName(), "Quillora");

    qe::Array* defaults = DBManager::shareInstance()->loadAvatarItemByDefault();
    qe::Array* owned = profile->getOwnAvatarItems();
    // Guards the indexing below. Owned items may outnumber the defaults, because the extra colours
    // follow them.
    ASSERT_GE(owned->count(), defaults->count());
    for (size_t i = 0; i < defaults->count(); ++i)
        EXPECT_EQ(static_cast<AvatarItem*>(owned->objectAtIndex(i))->getItemID(),
                  static_cast<DBAvatarItem*>(defaults->objectAtIndex(i))->getItemID());
    for (const char* id : {"body_1", "rouge_1"}) {
        AvatarItem* item = AvatarItem::createWithItemID(id);
        // Recolouring one probe item is enough, as ownership of these items is decided by ID and
        // colour together.
        for (size_t index = 0; index < item->colorList.size(); ++index) {
            item->setCurrentColorByIndex(index);
            EXPECT_TRUE(profile->isOwnAvatarItem(item)) << id << " colour " << index;
        }
    }

    // The order matters as well as the content, since the whole list is compared.
    EXPECT_EQ(ids(profile->getEquipAvatarItems()),
              (std::vector<std::string>{"body_1", "hair_1", "eye_shape_12", "bottom_1", "shoes_1", "top_2", "lip_1"}));
    AvatarItem* body = AvatarItem::createWithItemID("body_1");
    EXPECT_EQ(colourOf(profile->getEquipAvatarItems()->objectAtIndex(0)), colourOf(body));
}

TEST_F(PlayerProfileTest, InventoryByCategoryKeepsOwnedOrder) {
    profile->newProfile();
    AvatarItem* body = AvatarItem::createWithItemID("body_1");
    int bodyCategory = body->getDBAvatarItem()->getCategoryID();
    qe::Array* bodies = profile->getAvatarItemFromInventoryByCategory(bodyCategory);
    // Each body colour is a separate owned item, so the count equals the number of colours. The
    // equal counts also keep the indexing below in range.
    ASSERT_EQ(bodies->count(), body->colorList.size());
    for (size_t i = 0; i < bodies->count(); ++i)
        EXPECT_EQ(colourOf(bodies->objectAtIndex(i)), color3BToint444(body->colorList[i])) << "colour " << i;
    qe::Array* rows = profile->getDBAvatarItemFromInventoryByCategory(bodyCategory);
    ASSERT_EQ(rows->count(), bodies->count());
    // Rows are not merged: each owned copy contributes its row, so the two lists line up index by
    // index.
    EXPECT_EQ(rows->objectAtIndex(1), static_cast<AvatarItem*>(bodies->objectAtIndex(1))->getDBAvatarItem());
}

TEST_F(PlayerProfileTest, InvitingABoyfriendPausesThePreviousOneAndSaves) {
    qe::Array* boyfriends = profile->getBfObjectArray();
    ASSERT_GE(boyfriends->count(), 2u);
    auto* first = qe::as<BoyfriendObject>(boyfriends->objectAtIndex(0));
    auto* second = qe::as<BoyfriendObject>(boyfriends->objectAtIndex(1));
    // Both need a present in progress before the invitations, so that there is a timer to start
    // and pause.
    first->setCurrentPresentIndex(PRESENT_SECOND);
    second->setCurrentPresentIndex(PRESENT_SECOND);
    int firstID = first->getDBBoyfriend()->getBfID();
    int secondID = second->getDBBoyfriend()->getBfID();
    EXPECT_EQ(profile->getBoyfriendObjectByID(secondID), second);
    EXPECT_EQ(profile->getBoyfriendObjectByID(-5), nullptr);

    profile->setCurrentBFID(firstID);
    // Inviting starts the countdown; no separate call is needed.
    EXPECT_EQ(first->presentStatus, PRESENT_STATUS_COUNTING);
    later(600);
    profile->setCurrentBFID(secondID);
    EXPECT_EQ(first->presentStatus, PRESENT_STATUS_PAUSED);
    // The timer stops at the switch with what was left: 6600 s after 600 s have passed, out of a
    // wait of 7200 s.
    EXPECT_EQ(first->getRemainTime(), 6600);
    EXPECT_EQ(second->presentStatus, PRESENT_STATUS_COUNTING);
    // The new choice is already in the store although the test never saves, so setting the ID
    // writes the profile.
    auto* stored = qe::as<Number<int>>(storedProfile()->objectForKey("bf_id"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getValue(), secondID);
    // -1 invites nobody, but the previous countdown must still be paused.
    profile->setCurrentBFID(-1);
    EXPECT_EQ(second->presentStatus, PRESENT_STATUS_PAUSED);
}

TEST_F(PlayerProfileTest, LevelsNoBandCoversTakeTheNearestBand) {
    // The real table covers 1 to 200; a level set below it (a save is
    // clamped on reading) still levels.
    qe::Array* table = DBManager::shareInstance()->loadLevelup();
    auto* firstBand = qe::as<DBLevelup>(table->objectAtIndex(0));
    auto* lastBand = qe::as<DBLevelup>(table->lastObject());
    // The setter caps only the top, so 0 stays 0 and no band matches it. The required experience
    // then falls back to the first band.
    profile->setLevel(0);
    EXPECT_EQ(profile->findDBLevel(0), nullptr);
    EXPECT_EQ(profile->getRequireExp(), firstBand->getRequireExp());
    // Meeting the first band's requirement raises level 0 by one, to 1, not to 2.
    profile->setExp(firstBand->getRequireExp(), RewardObject::createWithID("myProfile"));
    EXPECT_EQ(profile->getLevel(), 1);  // levelling still works from outside the table

    profile->setLevel(-40);
    EXPECT_EQ(profile->getRequireExp(), firstBand->getRequireExp());
    // Reading a save cuts 999 down to 200, which the table covers, so the last band is its real
    // one and not a fallback.
    ASSERT_TRUE(profile->parseJsonToProfile(R"({"level":999})"));
    EXPECT_EQ(profile->getLevel(), 200);  // a save is held to the game's limits
    EXPECT_EQ(profile->getRequireExp(), lastBand->getRequireExp());
}

}  // namespace
