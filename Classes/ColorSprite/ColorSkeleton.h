#pragma once
#include <map>
#include <string>

#include "Classes/ColorSprite/PaletteRecolor.h"
#include "Classes/ColorSprite/SkeletonExt.h"

// The girl's skeleton node: sprite attachments named in `colorMap` are drawn as recoloured item
// sprites (grey palettes shaded around the item's colour), the others as plain pictures.
class ColorSkeleton : public SkeletonExt {
public:
    static ColorSkeleton* createWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    ~ColorSkeleton() override;

    // Attachment name → the colours its sprite is recoloured with. A change shows once the
    // attachment's entry in the sprite dictionary is dropped (the next draw makes a new sprite).
    std::map<std::string, ColorList>& getColorMap() { return colorMap_; }

    SkeletonSpriteDelegate* getSpriteByAttachmentName(const std::string& name) override;

private:
    ColorSkeleton() = default;
    std::map<std::string, ColorList> colorMap_;
};
