/*
 * Writes a picture to an unused PNG path in a directory created on demand. Both ways of saving
 * meet in the Image overload, which checks the picture, picks the name and hands the path back
 * only after the write has succeeded.
 */
#include "engine/ui/PhotoAlbum.h"

#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"

namespace qe {

PhotoAlbum& PhotoAlbum::getInstance() {
    static PhotoAlbum album;
    return album;
}

std::string PhotoAlbum::getDirectory() const {
    std::string directory = directory_.empty() ? FileUtils::getInstance().getWritablePath() + "album/" : directory_;
    // Neither choice above can be empty, so back() is valid. A directory set as "shots" becomes
    // "shots/".
    if (directory.back() != '/') directory += '/';
    return directory;
}

bool PhotoAlbum::saveImage(const Image* image, std::string* savedPath) {
    if (!QE_ASSERT(image && image->getWidth() > 0 && image->getHeight() > 0, "PhotoAlbum: no picture to save"))
        return false;
    const std::string directory = getDirectory();
    if (!FileUtils::createDirectories(directory)) {
        logError("PhotoAlbum: cannot create \"%s\"", directory.c_str());
        return false;
    }
    const std::string stem = directory + "photo_" + std::to_string(Clock::nowSeconds());
    std::string path = stem + ".png";
    // Within second 50 the names run photo_50.png, photo_50_2.png, photo_50_3.png.
    for (int n = 2; FileUtils::getInstance().isFileExist(path); ++n) path = stem + "_" + std::to_string(n) + ".png";
    if (!image->saveToFile(path)) return false;
    if (savedPath) *savedPath = path;
    return true;
}

bool PhotoAlbum::saveImage(RenderTexture* picture, std::string* savedPath) {
    // A null render texture becomes a null image, which the other overload rejects.
    return saveImage(picture ? picture->newImage() : nullptr, savedPath);
}

}  // namespace qe
