#pragma once
#include <vector>

#include "engine/scene/Layer.h"

namespace qe {
class Scene;
class Touch;
}  // namespace qe
class CardSprite;

// The pairs game: sixteen cards face down on a 4 x 4 grid, eight pairs of 4, 5 or 6 faces drawn
// for each game. Two cards turn at a time; a pair stays up, a mismatch turns back once both have
// finished turning. There is no score and no end; "Back" (or the back key) returns to the street.
class CardGameScene : public qe::Layer {
public:
    static constexpr int kCardCount = 16;
    static constexpr int kGridSide = 4;
    static constexpr int kFaceCount = 9;

    static qe::Scene* scene();
    static CardGameScene* create();
    ~CardGameScene() override;
    bool init() override;

    void exitPressed();
    void keyBackClicked() override { exitPressed(); }
    void checkCardResult();

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(qe::Touch* touch, qe::Event* event) override;
    void ccTouchEnded(qe::Touch* touch, qe::Event* event) override;

    // The cards in grid order, column by column from the lower left.
    const std::vector<CardSprite*>& getCards() const { return cards_; }
    // 0, 1 or 2: four, five or six different faces.
    int getDifficulty() const { return difficulty_; }
    std::string getDescription() const override { return "CardGameScene"; }

    // How many different faces a difficulty deals.
    static int faceCountForDifficulty(int difficulty) { return 4 + difficulty; }

private:
    CardGameScene() = default;
    void deal();
    void turnCardAt(const qe::Vec2& point);
    void markFoundPair();
    bool anyCardAnimating() const;
    std::vector<CardSprite*> faceUpUnmatchedCards() const;

    std::vector<CardSprite*> cards_;  // retained
    int difficulty_ = 0;
    qe::Touch* activeTouch_ = nullptr;  // not retained
};
