#pragma once
#include <string>

namespace qe {

class Image;
class RenderTexture;

// The device's photo album. On the desktop it is a directory: "album/" in the writable directory
// unless another one is set. Every photo is a new PNG named after the engine clock's second,
// never overwriting an earlier one.
class PhotoAlbum {
public:
    static PhotoAlbum& getInstance();

    // "" goes back to the default.
    void setDirectory(const std::string& directory) { directory_ = directory; }
    // Ends in "/".
    std::string getDirectory() const;

    // False, with the reason printed, for a missing or empty picture or a file that cannot be
    // written; `savedPath` (when given) receives the new file's path on success.
    [[nodiscard]] bool saveImage(const Image* image, std::string* savedPath = nullptr);
    // What was drawn into the render texture.
    [[nodiscard]] bool saveImage(RenderTexture* picture, std::string* savedPath = nullptr);

private:
    PhotoAlbum() = default;
    std::string directory_;
};

}  // namespace qe
