#pragma once
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/ui/TextLayout.h"

namespace qe {

class Texture2D;

// A text drawn with a TTF font file ("fonts/Verdana.ttf", resolved by FileUtils) at a size in
// points. With dimensions the text is aligned in that box and wrapped at its width; without, the
// label is as large as its lines. Colour and opacity tint the white glyphs. The text is laid out
// at once when it or a setting changes (so the content size is right straight away) and turned
// into a premultiplied texture at the next draw; setting what the label already shows does
// nothing. A missing font falls back to the FontLibrary's fallbacks.
class LabelTTF : public NodeRGBA {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    ~LabelTTF() override;

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The texture of the text last drawn (null before the first draw and for an empty text).
    Texture2D* getTexture() const { return texture_; }
    // How many times the text was laid out and rendered: what unchanged texts must not cost.
    unsigned int getRenderCount() const { return renderCount_; }
    int getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDisplayedText() const override { return text_; }
    std::string getDescription() const override { return "LabelTTF"; }

protected:
    LabelTTF();
    // What is drawn; a text field shows its placeholder instead of an empty text.
    virtual const std::string& textToDraw() const { return text_; }
    virtual Color4B textColour() const { return getDrawColor(); }
    // Lays the text out again after a change.
    void refresh();

private:
    void uploadTexture();

    std::string text_;
    TextStyle style_;
    TextBitmap pending_;  // rendered, not yet uploaded
    bool uploadNeeded_ = false;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    unsigned int renderCount_ = 0;
    int lineCount_ = 0;
};

}  // namespace qe
