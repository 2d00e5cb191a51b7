#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

// One texture of a text atlas. The picture file is named relative to the atlas file's folder.
struct AtlasPage {
    std::string name;
    int width = 0;
    int height = 0;
    std::string format;
    std::string minFilter;
    std::string magFilter;
    std::string repeat;
};

// A packed picture on a page. x, y, width and height are the picture as it was before packing
// (a rotated region occupies height × width pixels of the page); the original size and offset
// describe the transparent margin that packing trimmed away.
struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    bool rotate = false;
    // Texture coordinates of the page area's top-left (u, v) and bottom-right (u2, v2) corners.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// A text texture atlas (the libgdx-style ".txt" layout). Read-only once made; skeleton data
// made from it keeps pointers to its pages and regions, so it must outlive that data.
class Atlas : public Ref {
public:
    // Autoreleased atlas, or null with the reason in `error`.
    static Atlas* createWithFile(const std::string& path, std::string* error = nullptr);
    // `directory` is where the page pictures are (ending in "/", or empty).
    static Atlas* createWithData(const std::string& text, const std::string& directory, std::string* error = nullptr);

    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    const std::string& getDirectory() const { return directory_; }
    // Resource path of a page's picture.
    std::string getPagePath(const AtlasPage& page) const { return directory_ + page.name; }

private:
    Atlas() = default;
    bool parse(const std::string& text, std::string& error);

    std::string directory_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, size_t> regionByName_;
};

}  // namespace qe
