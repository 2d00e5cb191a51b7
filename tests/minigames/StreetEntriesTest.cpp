// The street's signs to the screens it has no door for: absent as shipped; with every screen
// switched on, each stands clear of every door, leads to its game at once, and the game's "Back"
// leads to the street again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/GameSettings.h"
#include "Classes/Scene/CardGameScene.h"
#include "Classes/Scene/LuckyDrawScene.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/RunwayScene.h"
#include "Classes/Scene/WardrobeScene.h"
#include "engine/base/Array.h"
#include "engine/base/MessageBox.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/NodeTap.h"
#include "tests/support/TownTestBase.h"

namespace {

class StreetEntriesTest : public TownTestBase {
protected:
    void TearDown() override {
        // The switch is static and outlives the fixture. The first test never touches it and
        // expects a street without signs, so a switch left on would break that test whenever it
        // ran later in the same process.
        GameSettings::setAllScreensEnabled(false);
        TownTestBase::TearDown();
    }
    MainStreetScene* openStreet() {
        MainStreetScene* street = MainStreetScene::create();
        EXPECT_NE(street, nullptr);
        scene_->addChild(street);
        frames(1);
        return street;
    }
    // The first layer of the running scene of type T, or null.
    template <class T>
    static T* runningLayer() {
        qe::Scene* running = qe::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        // Only direct children of the scene are looked at, in their order; a layer nested deeper
        // is not found. The cast also accepts classes derived from T.
        for (qe::Ref* child : *running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Works out the item's box from its position, anchor and content size: a 100 x 40 item at
    // (200, 100) with anchor (0.5, 0.5) gets the corner (150, 80). Scale and rotation do not
    // enter. The box is in the coordinates of the item's parent, so two boxes compare only if both
    // items share one coordinate space.
    static qe::Rect boxInStreet(qe::MenuItem* item) {
        const qe::Size size = item->getContentSize();
        const qe::Vec2 origin = item->getPosition() -
                                qe::Vec2(size.width * item->getAnchorPoint().x, size.height * item->getAnchorPoint().y);
        return qe::Rect(origin.x, origin.y, size.width, size.height);
    }
};

TEST_F(StreetEntriesTest, AsShippedTheStreetHasNoSignForTheGames) {
    EXPECT_TRUE(openStreet()->getScreenEntries().empty());
}

TEST_F(StreetEntriesTest, EachSignStandsClearOfEveryDoorAndLeadsToItsGameAndBack) {
    GameSettings::setAllScreensEnabled(true);
    struct Case {
        int entry;
        std::function<bool()> gameIsRunning;
        std::function<void()> pressBack;
    };
    // The entry number is the index into getScreenEntries(), so the table also fixes the order of
    // the signs. The lambdas look the layer up anew at each call, because it does not exist yet
    // when the table is built.
    const Case cases[] = {
        {0, [] { return runningLayer<WardrobeScene>() != nullptr; },
         [] { runningLayer<WardrobeScene>()->exitPressed(); }},
        {1, [] { return runningLayer<RunwayScene>() != nullptr; }, [] { runningLayer<RunwayScene>()->exitPressed(); }},
        {2, [] { return runningLayer<LuckyDrawScene>() != nullptr; },
         [] { runningLayer<LuckyDrawScene>()->exitPressed(); }},
        {3, [] { return runningLayer<CardGameScene>() != nullptr; },
         [] { runningLayer<CardGameScene>()->exitPressed(); }},
    };
    MainStreetScene* street = openStreet();
    // An ASSERT, because the last loop indexes the entries from 0 to 3.
    ASSERT_EQ(street->getScreenEntries().size(), 4u);
    for (qe::MenuItem* sign : street->getScreenEntries()) {
        const qe::Rect box = boxInStreet(sign);
        for (int door = 0; door < MainStreetScene::kDoorCount; ++door)
            EXPECT_FALSE(box.intersectsRect(boxInStreet(street->getDoor(door)))) << "a sign hides door " << door;
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry);
        // Each round starts from a new street, so a failed way back in one case does not carry
        // over into the next.
        qe::Director::getInstance()->replaceScene(MainStreetScene::scene());
        frames(2);
        MainStreetScene* shown = runningLayer<MainStreetScene>();
        ASSERT_NE(shown, nullptr);
        shown->getScreenEntries()[c.entry]->activate();
        frames(2);
        EXPECT_TRUE(c.gameIsRunning()) << "sign " << c.entry;
        EXPECT_TRUE(qe::MessageBox::log().empty());
        c.pressBack();
        frames(2);
        EXPECT_NE(runningLayer<MainStreetScene>(), nullptr) << "back from sign " << c.entry;
    }
}

TEST_F(StreetEntriesTest, TheBackKeyLeavesEachScreenForTheStreet) {
    // The scenes come straight from their factories, so the way back is tested without signs and
    // with the switch left alone. The key goes through the KeypadDispatcher instead of a direct
    // call to exitPressed().
    for (qe::Scene* (*makeGame)() :
         {&WardrobeScene::scene, &RunwayScene::scene, &LuckyDrawScene::scene, &CardGameScene::scene}) {
        qe::Director::getInstance()->replaceScene(makeGame());
        frames(2);
        qe::KeypadDispatcher::getInstance().dispatchBackClicked();
        frames(2);
        EXPECT_NE(runningLayer<MainStreetScene>(), nullptr);
    }
}

}  // namespace
