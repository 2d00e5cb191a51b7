#include "Classes/ColorSprite/SpriteAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace {
// A one-texel border around each picture (its edge repeated), so neighbours never bleed in.
constexpr int kBorder = 1;
constexpr int kPreferredWidth = 1024;
}  // namespace

SpriteAtlas::~SpriteAtlas() { clear(); }

void SpriteAtlas::clear() {
    for (Entry& e : entries_) e.texture->release();
    entries_.clear();
    if (atlas_) atlas_->release();
    atlas_ = nullptr;
}

bool SpriteAtlas::find(const qe::Texture2D* texture, qe::Rect& box) const {
    if (!atlas_) return false;
    for (const Entry& e : entries_) {
        if (e.texture != texture) continue;
        const float w = float(atlas_->getPixelsWide()), h = float(atlas_->getPixelsHigh());
        box = qe::Rect((e.x + kBorder) / w, (e.y + kBorder) / h, texture->getPixelsWide() / w,
                       texture->getPixelsHigh() / h);
        return true;
    }
    return false;
}

// Shelves, tallest pictures first; answers false when they do not fit in kMaxSide².
bool SpriteAtlas::layOut(std::vector<qe::Texture2D*> textures, int& width, int& height) {
    std::sort(textures.begin(), textures.end(), [](qe::Texture2D* a, qe::Texture2D* b) {
        return a->getPixelsHigh() != b->getPixelsHigh() ? a->getPixelsHigh() > b->getPixelsHigh() : a < b;
    });
    width = kPreferredWidth;
    for (qe::Texture2D* t : textures) width = std::max(width, t->getPixelsWide() + 2 * kBorder);
    if (width > kMaxSide) return false;
    int x = 0, y = 0, shelfHeight = 0;
    for (qe::Texture2D* t : textures) {
        const int w = t->getPixelsWide() + 2 * kBorder, h = t->getPixelsHigh() + 2 * kBorder;
        if (x + w > width) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        if (y + h > kMaxSide) return false;
        entries_.push_back({t, x, y});
        t->retain();
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    height = y + shelfHeight;
    return true;
}

bool SpriteAtlas::holds(const std::vector<qe::Texture2D*>& textures) const {
    std::vector<const qe::Texture2D*> sorted(textures.begin(), textures.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted == requested_;
}

void SpriteAtlas::update(const std::vector<qe::Texture2D*>& textures) {
    clear();
    requested_.assign(textures.begin(), textures.end());
    std::sort(requested_.begin(), requested_.end());
    std::vector<qe::Texture2D*> packable;
    for (qe::Texture2D* t : textures)
        if (t && t->getPixelFormat() == qe::Texture2D::PixelFormat::RGBA8888 &&
            std::find(packable.begin(), packable.end(), t) == packable.end())
            packable.push_back(t);
    int width = 0, height = 0;
    if (packable.size() < 2 || !layOut(packable, width, height)) {
        clear();
        return;
    }
    atlas_ = new qe::Texture2D();
    // Uninitialised storage: every texel that is ever sampled is copied below.
    if (!atlas_->initWithPremultipliedData(nullptr, width, height)) {
        clear();
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    copyInto(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
}

void SpriteAtlas::copyInto(unsigned framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<Entry> copied;
    for (const Entry& e : entries_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture->getName(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            e.texture->release();
            continue;
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->getName());
        const int w = e.texture->getPixelsWide(), h = e.texture->getPixelsHigh();
        const int x = e.x + kBorder, y = e.y + kBorder;
        // The picture, then its edges and corners once more outside it.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 0, 0, w, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y, 0, 0, 1, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y, w - 1, 0, 1, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y - 1, 0, 0, w, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y + h, 0, h - 1, w, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, 0, 0, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y - 1, w - 1, 0, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y + h, 0, h - 1, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y + h, w - 1, h - 1, 1, 1);
        copied.push_back(e);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    entries_.swap(copied);
}
