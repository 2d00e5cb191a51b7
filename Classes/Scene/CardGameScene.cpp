/*
 * Deals a grid of paired cards and turns them by touch. A released touch turns at most one card
 * and then looks for a pair, relying on CardSprite switching its cover state as soon as the turn
 * starts. The picture follows later, and after its turn and a short delay each card calls
 * checkCardResult(), which turns a mismatch back. Matched cards carry the bingo mark, which takes
 * them out of all further checks.
 */
#include "Classes/Scene/CardGameScene.h"

#include <string>

#include "Classes/Scene/CardSprite.h"
#include "Classes/Scene/ClockSeededRandom.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/MinigameButton.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "engine/actions/Animate.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

namespace {
const char* const kBackground = "minigame/cardgame/cardgame_bg.png";
const char* const kCoverPicture = "minigame/cardgame/card_cover.png";
const qe::Vec2 kBackButtonOffset(120, 0);
// The grid's cells in the 320 x 480 design space: the first cell's lower-left corner, the step
// between cells, and the card's centre inside its cell.
const qe::Vec2 kGridOrigin(16, 45);
const qe::Vec2 kCellStep(73, 98.5f);
const qe::Vec2 kCardCentreInCell(34.5f, 47.25f);
constexpr int kTouchPriority = 1;

// Null when the picture has no texture; cardAnimation() then leaves that frame out, and
// CardSprite::changeFrame() checks its index against the shorter list.
qe::SpriteFrame* frameOfPicture(const std::string& name) {
    qe::Sprite* picture = SpriteHelper::create(name);
    if (!picture->getTexture()) return nullptr;
    return qe::SpriteFrame::createWithTexture(picture->getTexture(), picture->getTextureRect());
}

// The back and one face, in that order: a turn shows the other of the two.
qe::FrameAnimation* cardAnimation(int face) {
    std::vector<qe::SpriteFrame*> frames;
    for (const std::string& name :
         {std::string(kCoverPicture), qe::stringWithFormat("minigame/cardgame/card_%.2d.png", face)})
        if (qe::SpriteFrame* frame = frameOfPicture(name)) frames.push_back(frame);
    return qe::FrameAnimation::create(frames, 0);
}

int nextRandom() { return static_cast<int>(ClockSeededRandom::next()); }
}  // namespace

qe::Scene* CardGameScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    if (CardGameScene* layer = create()) scene->addChild(layer);
    return scene;
}

CardGameScene* CardGameScene::create() {
    auto* layer = new CardGameScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CardGameScene::~CardGameScene() {
    // Gives back the reference deal() took on each card, separate from the one held as a child.
    for (CardSprite* card : cards_) card->release();
}

bool CardGameScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Sprite* background = SpriteHelper::create(kBackground);
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background, -1);
    deal();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    MinigameButton::add(this, "minigame_back_text", ScreenPosition::visibleCenter() + kBackButtonOffset,
                        [this] { exitPressed(); });
    setKeypadEnabled(true);
    return true;
}

void CardGameScene::deal() {
    // Seeding must come before the draws below, which pick the difficulty and the faces.
    ClockSeededRandom::seedFromClock();
    const int r = nextRandom() % 100;
    // Of the 100 remainders, 0 to 9 give four faces, 10 to 49 give five and 50 to 99 give six.
    difficulty_ = r < 10 ? 0 : r < 50 ? 1 : 2;
    const int faceCount = faceCountForDifficulty(difficulty_);

    std::vector<int> remaining;
    for (int face = 1; face <= kFaceCount; ++face) remaining.push_back(face);
    std::vector<int> chosen;
    for (int i = 0; i < faceCount; ++i) {
        // Drawn faces leave the list, so none is chosen twice. At most six of the nine are taken,
        // so the divisor never reaches zero.
        const int at = nextRandom() % static_cast<int>(remaining.size());
        chosen.push_back(remaining[at]);
        remaining.erase(remaining.begin() + at);
    }

    std::vector<CardSprite*> deck;
    for (int pair = 0; pair < kCardCount / 2; ++pair) {
        // Eight pairs share fewer faces, so the list wraps around. With six faces, pairs 6 and 7
        // reuse the first two, which then have four cards each while the other four faces have
        // two.
        const int face = chosen[pair % faceCount];
        for (int twin = 0; twin < 2; ++twin) {
            CardSprite* card = CardSprite::create();
            card->setCardIndex(static_cast<int16_t>(face));
            card->setSwitchAni(cardAnimation(face));
            // Shows the card's current frame at once; otherwise the first picture change would
            // come only in the middle of a turn.
            card->changeFrame();
            deck.push_back(card);
        }
    }
    ClockSeededRandom::shuffle(deck);

    for (int column = 0; column < kGridSide; ++column)
        for (int row = 0; row < kGridSide; ++row) {
            // Index 6 is column 1, row 2, so its centre is at x = 16 + 73 + 34.5 = 123.5 and y =
            // 45 + 197 + 47.25 = 289.25.
            CardSprite* card = deck[column * kGridSide + row];
            card->setPosition(kGridOrigin + qe::Vec2(kCellStep.x * column, kCellStep.y * row) + kCardCentreInCell);
            addChild(card, 0);
            card->retain();
            cards_.push_back(card);
        }
}

void CardGameScene::registerWithTouchDispatcher() {
    qe::TouchDispatcher::getInstance().addTargetedDelegate(this, kTouchPriority, true);
}

// Each new touch replaces the remembered one, so with two fingers down only the later one acts
// when lifted. The pointer is only compared, never dereferenced.
bool CardGameScene::ccTouchBegan(qe::Touch* touch, qe::Event*) {
    activeTouch_ = touch;
    return true;
}

void CardGameScene::ccTouchEnded(qe::Touch* touch, qe::Event*) {
    if (touch != activeTouch_) return;
    activeTouch_ = nullptr;
    // While a card turns, or while a pair that did not match is still showing, taps are ignored.
    if (anyCardAnimating() || faceUpUnmatchedCards().size() >= 2) return;
    turnCardAt(convertTouchToNodeSpace(touch));
    markFoundPair();
}

// Expects the point in this layer's space, where the card positions are centres. A point between
// cards, or on a card already face up, turns nothing.
void CardGameScene::turnCardAt(const qe::Vec2& point) {
    for (CardSprite* card : cards_) {
        const qe::Size size = card->getContentSize();
        const qe::Vec2 centre = card->getPosition();
        const qe::Rect rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (rect.containsPoint(point) && card->getIsCoverOn() && !card->getIsBingo()) {
            card->rotateStart();
            return;
        }
    }
}

// Runs right after the tap, while the second card is still turning, so a pair is marked before
// checkCardResult() could turn it back. ccTouchEnded() lets at most two unmatched cards be up, so
// comparing with the first one found is enough. Any two cards of a face match, even when four were
// dealt.
void CardGameScene::markFoundPair() {
    CardSprite* kept = nullptr;
    for (CardSprite* card : cards_) {
        if (card->getIsCoverOn() || card->getIsBingo()) continue;
        if (!kept) {
            kept = card;
        } else if (card->getCardIndex() == kept->getCardIndex()) {
            kept->setIsBingo(true);
            card->setIsBingo(true);
        }
    }
}

bool CardGameScene::anyCardAnimating() const {
    for (CardSprite* card : cards_)
        if (card->getIsAnimating()) return true;
    return false;
}

std::vector<CardSprite*> CardGameScene::faceUpUnmatchedCards() const {
    std::vector<CardSprite*> up;
    for (CardSprite* card : cards_)
        if (!card->getIsCoverOn() && !card->getIsBingo()) up.push_back(card);
    return up;
}

// A single open card stays up to wait for its partner. If another card is still turning, nothing
// happens here; that card makes its own call when it is done.
void CardGameScene::checkCardResult() {
    if (anyCardAnimating()) return;
    std::vector<CardSprite*> up = faceUpUnmatchedCards();
    if (up.size() < 2) return;
    for (CardSprite* card : up) card->rotateStart();
}

void CardGameScene::exitPressed() { qe::Director::getInstance()->replaceScene(MainStreetScene::scene()); }
