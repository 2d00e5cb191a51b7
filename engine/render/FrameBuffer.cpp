/*
 * Pairs a GL framebuffer with the texture it draws into, creating and deleting the two together.
 * init() starts by destroying the previous pair and leaves nothing behind on failure, so the size
 * getters then answer 0.
 */
#include "engine/render/FrameBuffer.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/Texture2D.h"

namespace qe {

FrameBuffer::~FrameBuffer() { destroy(); }

void FrameBuffer::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    releaseAndNull(texture_);
}

bool FrameBuffer::init(int pixelsWide, int pixelsHigh) {
    destroy();
    texture_ = new Texture2D();
    if (!texture_->initWithPremultipliedData(nullptr, pixelsWide, pixelsHigh, Texture2D::PixelFormat::RGBA8888)) {
        destroy();
        return false;
    }
    // The caller's binding is saved and put back, so init() can run in the middle of other
    // drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    // The status describes whichever framebuffer is bound, so it is read before the old binding
    // returns.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    QE_GL_CHECK();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("FrameBuffer: a %dx%d framebuffer is incomplete (0x%x)", pixelsWide, pixelsHigh, status);
        destroy();
        return false;
    }
    return true;
}

int FrameBuffer::getPixelsWide() const { return texture_ ? texture_->getPixelsWide() : 0; }
int FrameBuffer::getPixelsHigh() const { return texture_ ? texture_->getPixelsHigh() : 0; }

}  // namespace qe
