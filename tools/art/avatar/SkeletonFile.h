#pragma once
// Writes the skeleton description (the common JSON layout our runtime reads) and the text atlas.
#include <map>
#include <string>
#include <vector>

#include "tools/art/avatar/Animation.h"
#include "tools/art/avatar/Figure.h"

namespace avatar {

// A skin: slot name → attachment names it holds there. Each attachment fills its slot's frame.
using SkinAttachments = std::map<std::string, std::vector<std::string>>;

struct SkeletonDescription {
    const Figure* figure = nullptr;
    std::map<std::string, std::string> setupAttachments;         // slot → attachment shown in the setup pose
    std::vector<std::pair<std::string, SkinAttachments>> skins;  // "default" first
    std::vector<Animation> animations;
    std::string imagesPath;
};

std::string skeletonJson(const SkeletonDescription& description);

struct AtlasRegion {
    std::string name;
    int x, y, width, height;
};
std::string atlasText(const std::string& pageFile, int pageWidth, int pageHeight,
                      const std::vector<AtlasRegion>& regions);

// Writes a skeleton or atlas text, making missing parent directories; false (with a message on
// stderr) on failure.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace avatar
