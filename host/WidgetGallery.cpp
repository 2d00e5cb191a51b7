/*
 * Builds a scene that lays the engine's widgets out at fixed positions and reports what the user
 * does with them in a status label. `init` places the plain labels and the status label first,
 * then the buttons, table, strip and name field, whose handlers write through `say`. The layer
 * serves as the table's data source and delegate and as the text field's delegate. Button faces
 * and digits are drawn in memory and shared through the texture cache by name.
 */
#include "host/WidgetGallery.h"

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/PhotoAlbum.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextFieldTTF.h"
#include "engine/ui/TextLayout.h"

namespace qhost {

namespace {

const char* kButtonNormal = "gallery/button_00.png";
const char* kButtonPressed = "gallery/button_01.png";
const char* kDigits = "gallery/digits.png";
// Used for the cell size the table is told, for the cells' contents and for the table's width, so
// the three stay in step.
const qe::Size kRowSize(140, 30);
const unsigned int kRows = 30;

// A picture made here and kept in the texture cache under a file-like name, so the host's
// tap-image and the scene dump name it like any picture file.
qe::Texture2D* drawnTexture(const std::string& name, const qe::Image* image) {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    // A cached texture wins and the image passed in is then ignored, so different pixels need a
    // different name.
    qe::Texture2D* texture = cache.textureForKey(name);
    if (!texture) {
        texture = cache.addImage(const_cast<qe::Image*>(image), name);
        if (texture) texture->setPath(name);
    }
    return texture;
}

// A button face: a filled rectangle with a one-pixel darker border.
qe::Texture2D* buttonTexture(const std::string& name, qe::Color4B fill) {
    const int w = 64, h = 28;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // True on the outermost pixels of the four sides, which get half the fill's
            // brightness: a fill of (60, 150, 230) has a border of (30, 75, 115).
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Rows are packed without padding, four bytes a pixel: pixel (3, 2) starts at (2 * 64
            // + 3) * 4 = 524.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = border ? fill.r / 2 : fill.r;
            p[1] = border ? fill.g / 2 : fill.g;
            p[2] = border ? fill.b / 2 : fill.b;
            // The fill's own alpha is not used; a face is opaque throughout.
            p[3] = 255;
        }
    return drawnTexture(name, qe::Image::createWithRawData(std::move(rgba), w, h));
}

// The digits 0-9 in 12 × 16 cells, rendered with the label font.
qe::Texture2D* digitsTexture() {
    const int cellW = 12, cellH = 16;
    // Starts fully transparent, so the part of a cell that its glyph does not reach stays clear.
    std::vector<uint8_t> rgba(static_cast<size_t>(cellW) * 10 * cellH * 4, 0);
    for (int d = 0; d < 10; ++d) {
        qe::TextStyle style;
        style.fontFile = "fonts/Futura.ttf";
        style.fontSize = 14;
        style.dimensions = qe::Size(cellW, cellH);
        style.vAlignment = qe::TextVAlignment::CENTER;
        qe::TextBitmap glyph = qe::TextLayout::render(std::string(1, static_cast<char>('0' + d)), style);
        // Bounded by both the glyph bitmap and the cell: a smaller bitmap is not read past its
        // end, and a larger one cannot spill into the next digit's cell.
        for (int y = 0; y < glyph.height && y < cellH; ++y)
            for (int x = 0; x < glyph.width && x < cellW; ++x) {
                const uint8_t a = glyph.alpha[static_cast<size_t>(y) * glyph.width + x];
                // The ten cells stand side by side in one strip 120 pixels wide. Digit 3 at x 5, y
                // 2 is pixel 2 * 120 + 36 + 5 = 281, byte 1124.
                uint8_t* p = &rgba[(static_cast<size_t>(y) * cellW * 10 + d * cellW + x) * 4];
                // The colour is the same everywhere and the glyph's coverage goes into alpha,
                // which keeps the edges smooth.
                p[0] = 255, p[1] = 220, p[2] = 60, p[3] = a;
            }
    }
    return drawnTexture(kDigits, qe::Image::createWithRawData(std::move(rgba), cellW * 10, cellH));
}

qe::LabelTTF* text(const std::string& s, float size, const std::string& font = "fonts/Verdana.ttf") {
    return qe::LabelTTF::create(s, font, size);
}

class GalleryLayer : public qe::Layer,
                     public qe::TableViewDataSource,
                     public qe::TableViewDelegate,
                     public qe::TextFieldDelegate {
public:
    static GalleryLayer* create() {
        auto* layer = new GalleryLayer();
        // A layer whose `init` failed is not in the autorelease pool yet, so it is deleted
        // directly.
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!qe::Layer::init()) return false;
        const qe::Size win = qe::Director::getInstance()->getWinSize();
        // Order -1 puts the background beneath the other children.
        addChild(qe::LayerColor::create(qe::Color4B(40, 24, 56, 255), win.width, win.height), -1);
        place(text("Widget gallery", 18), win.width / 2, win.height - 20);

        qe::LabelTTF* languages = qe::LabelTTF::create(
            "English · Français · Deutsch · Español · Italiano · Português · 日本語 · 한국어 · 简体中文 · 繁體中文",
            "fonts/TrebuchetMS-Bold.ttf", 12, qe::Size(300, 0), qe::TextHAlignment::CENTER);
        languages->setColor(qe::Color3B(255, 230, 240));
        place(languages, win.width / 2, win.height - 58);

        place(text("Level", 12, "fonts/Futura.ttf"), 34, win.height - 100);
        // Called for its effect on the cache: the label below asks for its texture by the name
        // `kDigits`, so the strip must be there first.
        digitsTexture();
        // Cells of 12 × 16 counted from '0', matching `digitsTexture`: '4' is the cell that starts
        // at x 48, '2' the one at x 24.
        qe::LabelAtlas* level = qe::LabelAtlas::create("42", kDigits, 12, 16, '0');
        place(level, 76, win.height - 100);

        // Has to exist before the widgets are built, because `say` uses it without a null check
        // and any handler may call it.
        status_ = text("Ready", 14, "fonts/TrebuchetMS-Bold.ttf");
        status_->setColor(qe::Color3B(120, 255, 160));
        place(status_, win.width / 2, 20);

        buildButtons(win);
        buildTable();
        buildStrip();
        buildNameField();
        return true;
    }

    // --- table
    unsigned int numberOfCellsInTableView(qe::TableView*) override { return kRows; }
    qe::Size cellSizeForTable(qe::TableView*) override { return kRowSize; }
    // A recycled cell still shows the row it last stood for. The children are therefore made once
    // and found again by tag, while colour and text are set on each call, for new and recycled
    // cells alike.
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override {
        qe::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = qe::TableViewCell::create();
            // Two units shorter than the row, which leaves a thin gap between neighbours.
            cell->addChild(qe::LayerColor::create(qe::Color4B(0, 0, 0, 255), kRowSize.width, kRowSize.height - 2), 0,
                           kBackgroundTag);
            qe::LabelTTF* label = text("", 12);
            label->setPosition(qe::Vec2(kRowSize.width / 2, kRowSize.height / 2));
            cell->addChild(label, 1, kLabelTag);
        }
        // Alternates the rows: even indexes get red 95 and blue 135, odd ones red 70 and blue 110.
        const uint8_t shade = idx % 2 ? 70 : 95;
        static_cast<qe::LayerColor*>(cell->getChildByTag(kBackgroundTag))->setColor(qe::Color3B(shade, 50, shade + 40));
        // Indexes start at 0 and the shown numbers at 1, so index 0 reads "Row 1";
        // `tableCellTouched` adds the same 1.
        static_cast<qe::LabelTTF*>(cell->getChildByTag(kLabelTag))->setString("Row " + std::to_string(idx + 1));
        return cell;
    }
    void tableCellTouched(qe::TableView*, qe::TableViewCell* cell) override {
        say("Row " + std::to_string(cell->getIdx() + 1) + " touched");
    }

    // --- text field: a name of letters, at most 10
    bool onTextFieldAttachWithIME(qe::TextFieldTTF* field) override {
        // Each edit starts from an empty name; the former one is not kept.
        field->setString("");
        return false;
    }
    bool onTextFieldInsertText(qe::TextFieldTTF* field, const char* inserted, int) override {
        // Answered before the length is looked at, so the Enter key gets the same answer in a full
        // field as in an empty one.
        if (inserted[0] == '\n') return false;
        // True turns the text away. The count is of the characters already in the field: with 9
        // the answer is false, with 10 it is true.
        return field->getCharCount() >= 10;
    }
    // The end of editing is where the name is reported, so typing alone leaves the status label
    // unchanged.
    void onKeyboardDidHide(qe::TextFieldTTF* field) override {
        say(field->getString().empty() ? "No name" : "Hello, " + field->getString());
    }

private:
    static constexpr int kBackgroundTag = 1, kLabelTag = 2;

    void place(qe::Node* node, float x, float y) {
        node->setPosition(qe::Vec2(x, y));
        addChild(node);
    }
    void say(const std::string& message) { status_->setString(message); }

    // The item is returned without a parent; the caller has to put it into a menu or a toggle.
    qe::MenuItemLabel* textButton(const std::string& label, qe::MenuItem::Callback callback, float x, float y) {
        qe::MenuItemLabel* item =
            qe::MenuItemLabel::create(text(label, 14, "fonts/TrebuchetMS-Bold.ttf"), std::move(callback));
        item->setPosition(qe::Vec2(x, y));
        return item;
    }

    void buildButtons(const qe::Size& win) {
        const float row = win.height - 140;
        // A picture button whose pressed face is another picture, each carrying its label.
        auto face = [](const char* file, qe::Color4B fill) {
            qe::Sprite* sprite = qe::Sprite::createWithTexture(buttonTexture(file, fill));
            qe::LabelTTF* ok = text("OK", 13, "fonts/TrebuchetMS-Bold.ttf");
            // The middle of the 64 × 28 face that `buttonTexture` draws; a change of size there
            // has to be followed here.
            ok->setPosition(qe::Vec2(32, 14));
            sprite->addChild(ok);
            return sprite;
        };
        // The two faces need different names, or `drawnTexture` would hand the second one the
        // first one's picture.
        qe::MenuItemSprite* picture = qe::MenuItemSprite::create(face(kButtonNormal, qe::Color4B(60, 150, 230, 255)),
                                                                 face(kButtonPressed, qe::Color4B(30, 90, 160, 255)),
                                                                 [this](qe::Ref*) { say("Button pressed"); });
        picture->setPosition(qe::Vec2(50, row));

        qe::MenuItemLabel* counter = textButton(
            "Tap me", [this](qe::Ref*) { say("Taps: " + std::to_string(++taps_)); }, 140, row);

        // The faces have no callback or position of their own; the toggle's callback reports for
        // both. Index 0 is the "Sound: on" face.
        qe::MenuItemToggle* sound = qe::MenuItemToggle::create(
            [this](qe::Ref* sender) {
                say(static_cast<qe::MenuItemToggle*>(sender)->getSelectedIndex() == 0 ? "Sound on" : "Sound off");
            },
            {textButton("Sound: on", {}, 0, 0), textButton("Sound: off", {}, 0, 0)});
        sound->setPosition(qe::Vec2(250, row));

        // The callback is there to be noticed: "Disabled fired" in the status label would mean
        // that a disabled item had reacted.
        qe::MenuItemLabel* disabled = textButton(
            "Disabled", [this](qe::Ref*) { say("Disabled fired"); }, 80, row - 34);
        disabled->setEnabled(false);

        qe::MenuItemLabel* photo = textButton(
            "Save photo", [this](qe::Ref*) { savePhoto(); }, 220, row - 34);

        // An invisible door: a plain item with a size, over a faint outline to show where it is.
        qe::MenuItem* door = qe::MenuItem::create([this](qe::Ref*) { say("Door opened"); });
        // A plain item has no picture to take its size from, so the area that can be tapped is set
        // by hand.
        door->setContentSize(qe::Size(50, 50));
        // With the anchor in the corner, the position means the lower left, as it does for the
        // outline, and both cover the same 50 × 50 square.
        door->setAnchorPoint(qe::Vec2(0, 0));
        door->setPosition(qe::Vec2(win.width - 60, 38));
        qe::LayerColor* outline = qe::LayerColor::create(qe::Color4B(255, 255, 255, 30), 50, 50);
        outline->setPosition(door->getPosition());
        addChild(outline);

        qe::Menu* menu = qe::Menu::create(picture, counter, sound, disabled, photo, door);
        // At the origin the menu's coordinates equal the layer's. The outline is a child of the
        // layer and copies the door's position, so moving the menu would part the two.
        menu->setPosition(qe::Vec2(0, 0));
        addChild(menu, 5);
    }

    void buildTable() {
        // 150 units show five rows of 30 at a time; the other 25 are reached by scrolling.
        qe::TableView* table = qe::TableView::create(this, qe::Size(kRowSize.width, 150));
        table->setDelegate(this);
        table->setVerticalFillOrder(qe::TableViewFillOrder::TOP_DOWN);
        table->setPosition(qe::Vec2(10, 90));
        addChild(table, 2);
        // Comes last, so the rows are built with the delegate and the fill order already set.
        table->reloadData();
    }

    void buildStrip() {
        qe::ScrollView* strip = qe::ScrollView::create(qe::Size(150, 70));
        strip->setDirection(qe::ScrollViewDirection::HORIZONTAL);
        const char* letters = "ABCDEFGH";
        for (int i = 0; i < 8; ++i) {
            // Over the eight tiles red climbs from 60 to 228 and blue falls from 220 to 80, both
            // within a byte.
            qe::LayerColor* tile = qe::LayerColor::create(
                qe::Color4B(static_cast<uint8_t>(60 + 24 * i), 120, static_cast<uint8_t>(220 - 20 * i), 255), 40, 60);
            // A step of 48 for tiles 40 wide leaves gaps of 8. The last tile runs from 341 to 381,
            // inside the content width of 389 set below, of which 150 is visible at once.
            tile->setPosition(qe::Vec2(5 + 48.0f * i, 5));
            qe::LabelTTF* letter = text(std::string(1, letters[i]), 16, "fonts/Hagane.ttf");
            letter->setPosition(qe::Vec2(20, 30));
            tile->addChild(letter);
            strip->getContainer()->addChild(tile);
        }
        strip->setContentSize(qe::Size(5 + 48.0f * 8, 70));
        strip->setPosition(qe::Vec2(160, 170));
        addChild(strip, 2);
    }

    void buildNameField() {
        // Kept in a member because the edit button's callback needs it long after this method has
        // returned.
        field_ = qe::TextFieldTTF::textFieldWithPlaceHolder("Your name", "fonts/TrebuchetMS-Bold.ttf", 14);
        field_->setDelegate(this);
        field_->setColorSpaceHolder(qe::Color3B(170, 170, 190));
        place(field_, 235, 140);
        qe::MenuItemLabel* edit = textButton(
            "Edit name", [this](qe::Ref*) { field_->attachWithIME(); }, 235, 112);
        qe::Menu* menu = qe::Menu::create(edit);
        menu->setPosition(qe::Vec2(0, 0));
        addChild(menu, 5);
    }

    // Draws the layer a second time, into a texture of the window's size, and saves that. The
    // status changes only afterwards, so the photo shows the message from before the tap.
    void savePhoto() {
        const qe::Size win = qe::Director::getInstance()->getWinSize();
        qe::RenderTexture* photo = qe::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        if (!photo) {
            say("Photo not saved");
            return;
        }
        photo->beginWithClear(0, 0, 0, 1);
        // The visit must lie between begin and end to land in the texture, and the identity
        // transform draws the layer from the texture's origin.
        visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        photo->end();
        say(qe::PhotoAlbum::getInstance().saveImage(photo) ? "Photo saved" : "Photo not saved");
    }

    qe::LabelTTF* status_ = nullptr;
    qe::TextFieldTTF* field_ = nullptr;
    int taps_ = 0;
};

}  // namespace

qe::Scene* WidgetGallery::createScene() {
    qe::Scene* scene = qe::Scene::create();
    GalleryLayer* layer = GalleryLayer::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

}  // namespace qhost
