#pragma once
#include <string>
#include <vector>

#include "engine/render/Quad.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

class Texture2D;

// A text drawn from a picture of equal cells laid out row by row: the first cell shows
// `startChar`, the next one the following character code, and so on (a digit strip such as
// "0123456789"). Cell sizes are in design points. Characters outside the picture leave their
// cell empty. The picture is loaded at the first draw; an unreadable one is reported once and the
// label draws nothing, keeping its size.
class LabelAtlas : public NodeRGBA {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              unsigned int startChar);
    ~LabelAtlas() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        unsigned int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDisplayedText() const override { return text_; }
    std::string getImageFile() const override { return charMapFile_; }
    std::string getDescription() const override { return "LabelAtlas"; }

protected:
    LabelAtlas();

private:
    bool loadTexture();

    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0, itemHeight_ = 0;
    unsigned int startChar_ = 0;
    Texture2D* texture_ = nullptr;
    bool loadFailed_ = false;
    std::vector<Quad> quads_;
};

}  // namespace qe
