// The pairs game: every deal is sixteen cards in eight pairs of the drawn number of faces, dealt
// the same way within one clock second; two cards turn at a time, a pair stays up, a mismatch
// turns back once the turns are over, and taps in between change nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "Classes/Scene/CardGameScene.h"
#include "Classes/Scene/CardSprite.h"
#include "engine/base/Clock.h"
#include "tests/support/NodeTap.h"
#include "tests/support/TownTestBase.h"

namespace {

constexpr int kTurnFrames = 20;   // a little more than the 0.3 s of a turn
constexpr int kCheckFrames = 80;  // a little more than the 1.3 s from a turn's start to its check

class CardGameTest : public TownTestBase {
protected:
    CardGameScene* deal(long second) {
        scene_->removeAllChildren();
        qe::Clock::setManual(static_cast<double>(second));
        CardGameScene* game = CardGameScene::create();
        EXPECT_NE(game, nullptr);
        scene_->addChild(game);
        frames(1);
        return game;
    }
    static std::vector<int> faces(CardGameScene* game) {
        std::vector<int> out;
        for (CardSprite* card : game->getCards()) out.push_back(card->getCardIndex());
        return out;
    }
    // Two face-down cards with the same face, and one with another face.
    static void findPairAndStranger(CardGameScene* game, CardSprite*& a, CardSprite*& b, CardSprite*& stranger) {
        const auto& cards = game->getCards();
        a = cards[0];
        b = stranger = nullptr;
        for (CardSprite* card : cards) {
            if (card == a) continue;
            if (!b && card->getCardIndex() == a->getCardIndex()) b = card;
            if (!stranger && card->getCardIndex() != a->getCardIndex()) stranger = card;
        }
        ASSERT_NE(b, nullptr);
        ASSERT_NE(stranger, nullptr);
    }
};

TEST_F(CardGameTest, EveryDealHasEightPairsOfTheDrawnFacesOnTheGrid) {
    std::set<int> difficultiesSeen;
    for (long second = 1767225600; second < 1767225600 + 60; ++second) {
        SCOPED_TRACE("dealt at second " + std::to_string(second));
        CardGameScene* game = deal(second);
        ASSERT_EQ(game->getCards().size(), static_cast<size_t>(CardGameScene::kCardCount));
        difficultiesSeen.insert(game->getDifficulty());
        std::map<int, int> perFace;
        for (int face : faces(game)) {
            EXPECT_GE(face, 1);
            EXPECT_LE(face, CardGameScene::kFaceCount);
            ++perFace[face];
        }
        const int faceCount = CardGameScene::faceCountForDifficulty(game->getDifficulty());
        EXPECT_EQ(static_cast<int>(perFace.size()), faceCount);
        // Pair k shows face k modulo the face count: 16 / 2 pairs over 4, 5 or 6 faces.
        std::multiset<int> counts;
        for (const auto& entry : perFace) counts.insert(entry.second);
        const std::map<int, std::multiset<int>> expected = {
            {4, {4, 4, 4, 4}}, {5, {2, 2, 4, 4, 4}}, {6, {2, 2, 2, 2, 4, 4}}};
        EXPECT_EQ(counts, expected.at(faceCount));

        // Column by column from the lower left, 73 points across and 98.5 up.
        for (int i = 0; i < CardGameScene::kCardCount; ++i) {
            const qe::Vec2 position = game->getCards()[i]->getPosition();
            EXPECT_FLOAT_EQ(position.x, 16 + 73 * (i / 4) + 34.5f) << "card " << i;
            EXPECT_FLOAT_EQ(position.y, 45 + 98.5f * (i % 4) + 47.25f) << "card " << i;
            EXPECT_TRUE(game->getCards()[i]->getIsCoverOn()) << "card " << i;
        }
    }
    EXPECT_EQ(difficultiesSeen.size(), 3u) << "a minute of deals should draw every difficulty";
}

TEST_F(CardGameTest, OneSecondAlwaysDealsTheSameGameAndOthersDealOthers) {
    const std::vector<int> first = faces(deal(1767225600));
    EXPECT_EQ(faces(deal(1767225600)), first);
    int different = 0;
    for (long second = 1767225601; second < 1767225611; ++second) different += faces(deal(second)) != first;
    EXPECT_GE(different, 9);
}

TEST_F(CardGameTest, AMatchingPairStaysUpAndIsFound) {
    CardGameScene* game = deal(1767225600);
    CardSprite *a, *b, *stranger;
    findPairAndStranger(game, a, b, stranger);
    testsupport::tapNode(a);
    frames(kTurnFrames);
    testsupport::tapNode(b);
    EXPECT_TRUE(a->getIsBingo());
    EXPECT_TRUE(b->getIsBingo());
    frames(kCheckFrames * 2);
    EXPECT_FALSE(a->getIsCoverOn());
    EXPECT_FALSE(b->getIsCoverOn());
    // A found card cannot be turned again.
    testsupport::tapNode(a);
    frames(kCheckFrames);
    EXPECT_FALSE(a->getIsCoverOn());
}

TEST_F(CardGameTest, AMismatchTurnsBackAndTapsMeanwhileAreIgnored) {
    CardGameScene* game = deal(1767225600);
    CardSprite *a, *b, *stranger;
    findPairAndStranger(game, a, b, stranger);

    testsupport::tapNode(a);
    // A tap while a card turns, even on another card, does nothing.
    testsupport::tapNode(stranger);
    EXPECT_TRUE(stranger->getIsCoverOn());
    frames(kTurnFrames);
    // Tapping the card that is already up does nothing either.
    testsupport::tapNode(a);
    EXPECT_FALSE(a->getIsAnimating());
    EXPECT_FALSE(a->getIsCoverOn());

    testsupport::tapNode(stranger);
    EXPECT_FALSE(stranger->getIsCoverOn());
    EXPECT_FALSE(stranger->getIsBingo());
    frames(kTurnFrames);
    // Both are up and wrong: a third card cannot be turned until they are down again.
    testsupport::tapNode(b);
    EXPECT_TRUE(b->getIsCoverOn());

    frames(kCheckFrames + kTurnFrames);
    EXPECT_TRUE(a->getIsCoverOn());
    EXPECT_TRUE(stranger->getIsCoverOn());
    EXPECT_FALSE(a->getIsAnimating());
    EXPECT_FALSE(stranger->getIsAnimating());
    // And now they can be turned again.
    testsupport::tapNode(stranger);
    EXPECT_FALSE(stranger->getIsCoverOn());
}

TEST_F(CardGameTest, ATurnShowsTheFaceHalfWayAndCountsAsTurnedFromItsStart) {
    CardGameScene* game = deal(1767225600);
    CardSprite* card = game->getCards()[5];
    const qe::Rect back = card->getTextureRect();
    qe::Texture2D* backTexture = card->getTexture();
    card->rotateStart();
    EXPECT_FALSE(card->getIsCoverOn());
    EXPECT_EQ(card->getCurrentFrame(), 1);
    EXPECT_EQ(card->getTexture(), backTexture) << "the face shows only once the card is edge-on";
    frames(kTurnFrames);
    EXPECT_NE(card->getTexture(), backTexture);
    EXPECT_EQ(card->getTextureRect().size, back.size);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1);
}

}  // namespace
