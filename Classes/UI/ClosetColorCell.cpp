#include "Classes/UI/ClosetColorCell.h"

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/ColorSpriteByShader.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Sprite.h"

namespace {
// The swatch picture is drawn in this grey wherever the chosen colour shows.
const qe::Color3B kSwatchGrey(128, 128, 128);
}  // namespace

ClosetColorCell* ClosetColorCell::create() {
    auto* cell = new ClosetColorCell();
    if (!cell->initCell()) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool ClosetColorCell::initCell() {
    ColorSpriteByShader* tinted =
        ColorSpriteByShader::createWithFileWithMode("closet/closet_colour_select_icon.png", RENDER_MODE_REPLACE_TARGET);
    // A missing swatch picture leaves an empty swatch rather than a hole in the table.
    qe::Sprite* swatch = tinted ? tinted : qe::Sprite::create();
    if (tinted) tinted->setTargetColor(kSwatchGrey);
    swatch->setAnchorPoint(qe::Vec2(0, 0));
    swatch->setPosition(qe::Vec2(0, 0));
    addChild(swatch, 0, kSwatchTag);

    // The item cells' frame is far larger than a swatch; the swatch has its own ring.
    frame_ = SpriteHelper::create(kSelectionFrameImage);
    const qe::Size size = swatch->getContentSize();
    frame_->setPosition(qe::Vec2(size.width / 2, size.height / 2));
    frame_->setVisible(false);
    addChild(frame_, 1, kInvalidTag);
    return true;
}

ColorSpriteByShader* ClosetColorCell::getSwatch() const {
    return dynamic_cast<ColorSpriteByShader*>(getChildByTag(kSwatchTag));
}

void ClosetColorCell::setColor(int packedColour) {
    if (auto* swatch = dynamic_cast<qe::Sprite*>(getChildByTag(kSwatchTag)))
        swatch->setColor(int444ToColor3B(packedColour));
}

void ClosetColorCell::setClickImage() { frame_->setVisible(true); }
void ClosetColorCell::setNoClickImage() { frame_->setVisible(false); }
bool ClosetColorCell::isClickImageShown() const { return frame_->isVisible(); }
