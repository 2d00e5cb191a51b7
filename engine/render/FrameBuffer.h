#pragma once
#include <GLES2/gl2.h>

namespace qe {

class Texture2D;

// A framebuffer object drawing into an RGBA8888 texture: the frame of every GL view and the
// target of every render texture, so both read back and sample the same way.
class FrameBuffer {
public:
    FrameBuffer() = default;
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    ~FrameBuffer();

    // False (with the reason printed) when GL cannot make or complete it.
    bool init(int pixelsWide, int pixelsHigh);
    GLuint getFramebuffer() const { return framebuffer_; }
    Texture2D* getTexture() const { return texture_; }
    int getPixelsWide() const;
    int getPixelsHigh() const;
    // Deletes the GL objects now (while their context is still current).
    void destroy();

private:
    GLuint framebuffer_ = 0;
    Texture2D* texture_ = nullptr;
};

}  // namespace qe
