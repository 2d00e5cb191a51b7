/*
 * Lays out gacha item icons in a grid inside a vertical scroll view, with a close button on the
 * panel. The items are handed over at creation and kept until destruction; loadPopup turns them
 * into icons once, so a later change of the array does not show. Grid and scroll offset are both
 * worked out from the row count, as the container's y axis points up.
 */
#include "Classes/Popup/GachaDetailPopup.h"

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/Database/DBGachaItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/GachaItemIcon.h"
#include "engine/base/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Size kPanelSize(288, 394);
const qe::Size kListSize(250, 250);
const qe::Vec2 kListPosition(20, 12);
}  // namespace

GachaDetailPopup* GachaDetailPopup::create() {
    return createWithGachaItems(DBManager::shareInstance()->loadGachaItemWithGachaID(0));
}

GachaDetailPopup* GachaDetailPopup::createWithGachaItems(qe::Array* gachaItems) {
    GachaDetailPopup* popup = createInstance<GachaDetailPopup>();
    // Retained here and released in the destructor; a null array is allowed and gives an empty
    // list.
    if (popup) qe::assignRetained(popup->gachaItems_, gachaItems);
    return popup;
}

GachaDetailPopup::~GachaDetailPopup() { qe::releaseAndNull(gachaItems_); }

bool GachaDetailPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    return true;
}

void GachaDetailPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(kPanelSize);
    addChild(panel);
    qe::Sprite* cover = SpriteHelper::create("minigame/gacha/items_cover.png");
    cover->setPosition(qe::Vec2(145, 323));
    panel->addChild(cover);

    qe::MenuItemSprite* close = qe::MenuItemSprite::create(SpriteHelper::create("general/close_00.png"),
                                                           SpriteHelper::create("general/close_01.png"),
                                                           [this](qe::Ref* sender) { buttonPressed(sender); });
    close->setPosition(qe::Vec2(276, 386));
    TouchesMenu* menu = TouchesMenu::createWithItem(close);
    menu->setPosition(qe::Vec2());
    // Order 1 keeps the close button above the list, which is added later at the default order.
    panel->addChild(menu, 1);

    // Rows from the top: icon i sits in column i mod 3 of row i div 3, counted downwards.
    const size_t count = gachaItems_ ? gachaItems_->count() : 0;
    // Rounds up: 7 items give (7 + 2) / 3 = 3 rows, and none give 0.
    const size_t rows = (count + kColumns - 1) / kColumns;
    qe::Layer* container = qe::Layer::create();
    for (size_t i = 0; i < count; ++i) {
        qe::Node* icon = GachaItemIcon::create(qe::as<DBGachaItem>(gachaItems_->objectAtIndex(i)));
        // A skipped item leaves its place empty, since positions come from i.
        if (!icon) continue;
        icon->setAnchorPoint(qe::Vec2(0, 0));
        // With 7 items, icon 4 lands at x = 1 * 88 = 88 and y = (3 - 1 - 1) * 79 = 79. The
        // unsigned subtraction cannot wrap, because i / kColumns stays below rows.
        icon->setPosition(qe::Vec2((i % kColumns) * kColumnWidth, (rows - i / kColumns - 1) * kRowHeight));
        container->addChild(icon);
    }
    listView_ = CustomScrollView::create(kListSize, container);
    listView_->setDirection(qe::ScrollViewDirection::VERTICAL);
    listView_->setContentSize(qe::Size(kListSize.width, rows * kRowHeight + 1));
    listView_->setPosition(kListPosition);
    // The top row first: the container's top edge meets the view's.
    listView_->setContentOffset(qe::Vec2(0, kListSize.height - listView_->getContentSize().height));
    panel->addChild(listView_);
}

void GachaDetailPopup::buttonPressed(qe::Ref*) {
    if (!getIsAnimating()) hide();
}
