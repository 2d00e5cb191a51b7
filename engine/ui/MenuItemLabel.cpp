/*
 * Wraps one child label as a button whose content size follows the label. Pressing and releasing
 * run a short scale action under one shared tag, so a new zoom replaces the one in flight. The
 * scale to return to is captured when a press begins with no zoom running. Disabling swaps the
 * item's colour, and enabling brings back the saved one. The font variant builds its label from
 * shared defaults, read at the moment of creation.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/actions/IntervalActions.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace qe {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Setting the current label again must stop here: going on would add the same node and then
    // remove it as the old one.
    if (label == label_) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        setContentSize(label->getContentSize());
    } else {
        setContentSize(Size());
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* ttf = as<LabelTTF>(label_))
        ttf->setString(text);
    else if (auto* atlas = as<LabelAtlas>(label_))
        atlas->setString(text);
    // New text changes the label's size, so the item's own size is copied again.
    if (label_) setContentSize(label_->getContentSize());
}

void MenuItemLabel::zoomTo(float scale) {
    // Stopping the old zoom first leaves one action with this tag, so two zooms never pull the
    // scale in different directions.
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom already running keeps the scale the item had before it.
    if (!getActionByTag(kZoomActionTag)) originalScale_ = getScale();
    // From a resting scale of 0.5 the target is 0.6. A second press at 0.55, halfway through a
    // zoom, still aims at 0.6 and not at 0.66.
    zoomTo(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    zoomTo(originalScale_);
}

void MenuItemLabel::onExit() {
    // A zoom paused off the screen would never end (and keep the item alive): finish it now.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
        setScale(originalScale_);
    }
    MenuItem::onExit();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this return, disabling twice would save the disabled colour as the enabled one.
    if (enabled == isEnabled()) return;
    if (!enabled) {
        enabledColor_ = getColor();
        setColor(disabledColor_);
    } else {
        setColor(enabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

namespace {
std::string& defaultFontName() {
    static std::string name = "fonts/DejaVuSans.ttf";
    return name;
}
float& defaultFontSize() {
    static float size = 32;
    return size;
}
}  // namespace

void MenuItemFont::setDefaultFontName(const std::string& fontFile) { defaultFontName() = fontFile; }
const std::string& MenuItemFont::getDefaultFontName() { return defaultFontName(); }
void MenuItemFont::setDefaultFontSize(float size) { defaultFontSize() = size; }
float MenuItemFont::getDefaultFontSize() { return defaultFontSize(); }

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    auto* item = new MenuItemFont();
    LabelTTF* label = LabelTTF::create(text, defaultFontName(), defaultFontSize());
    if (!label || !item->initWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace qe
