#include "Classes/ColorSprite/SpriteAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {
// A one-texel border around each kept part (its edge repeated), so neighbours never bleed in.
constexpr int kBorder = 1;
constexpr int kPreferredWidth = 1024;
}  // namespace

SpriteAtlas::~SpriteAtlas() { clear(); }

std::shared_ptr<const SpriteAtlas> SpriteAtlas::shared(const std::vector<qe::Texture2D*>& textures,
                                                       qe::Renderer& renderer) {
    // GL objects belong to the main thread, and so does this list.
    static std::vector<std::weak_ptr<SpriteAtlas>> live;
    std::vector<const qe::Texture2D*> sorted(textures.begin(), textures.end());
    std::sort(sorted.begin(), sorted.end());
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& atlas) { return atlas.expired(); }), live.end());
    for (const auto& weak : live)
        if (std::shared_ptr<SpriteAtlas> atlas = weak.lock(); atlas->holdsSorted(sorted)) return atlas;
    // The copies bind framebuffers and textures of their own: what is queued goes out first.
    renderer.flush();
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->update(textures);
    live.push_back(atlas);
    return atlas;
}

void SpriteAtlas::clear() {
    for (Entry& e : entries_) e.texture->release();
    entries_.clear();
    if (atlas_) atlas_->release();
    atlas_ = nullptr;
}

bool SpriteAtlas::holds(const std::vector<qe::Texture2D*>& textures) const {
    std::vector<const qe::Texture2D*> sorted(textures.begin(), textures.end());
    std::sort(sorted.begin(), sorted.end());
    return holdsSorted(sorted);
}

bool SpriteAtlas::find(const qe::Texture2D* texture, Placement& placement) const {
    if (!atlas_) return false;
    for (const Entry& e : entries_) {
        if (e.texture != texture) continue;
        const float atlasWidth = float(atlas_->getPixelsWide()), atlasHeight = float(atlas_->getPixelsHigh());
        const float width = float(texture->getPixelsWide()), height = float(texture->getPixelsHigh());
        placement.atlas = qe::Rect((e.x + kBorder) / atlasWidth, (e.y + kBorder) / atlasHeight,
                                   e.keptWidth / atlasWidth, e.keptHeight / atlasHeight);
        placement.kept = qe::Rect(e.keptX / width, e.keptY / height, e.keptWidth / width, e.keptHeight / height);
        return true;
    }
    return false;
}

// Reads the picture back to find its texels that are not zero (premultiplied: transparent is all
// zero), keeping one zero texel around them: a sample outside the kept part then only ever mixes
// zeros, which add nothing to the frame, as it did before.
bool SpriteAtlas::measure(qe::Texture2D* texture, Entry& entry) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::any_of(&pixels[(size_t(y) * width + x) * 4], &pixels[(size_t(y) * width + x) * 4 + 4],
                            [](uint8_t channel) { return channel != 0; })) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) minX = minY = maxX = maxY = 0;  // nothing drawn: one texel stands for it
    entry.texture = texture;
    entry.keptX = std::max(0, minX - 1);
    entry.keptY = std::max(0, minY - 1);
    entry.keptWidth = std::min(width, maxX + 2) - entry.keptX;
    entry.keptHeight = std::min(height, maxY + 2) - entry.keptY;
    return true;
}

// Shelves, tallest parts first, parts of one height in the order given (never by address, so a
// run packs and rounds as the last one did); answers false when they do not fit in kMaxSide².
bool SpriteAtlas::layOut(int& width, int& height) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.keptHeight > b.keptHeight; });
    width = kPreferredWidth;
    for (const Entry& e : entries_) width = std::max(width, e.keptWidth + 2 * kBorder);
    if (width > kMaxSide) return false;
    int x = 0, y = 0, shelfHeight = 0;
    for (Entry& e : entries_) {
        const int w = e.keptWidth + 2 * kBorder, h = e.keptHeight + 2 * kBorder;
        if (x + w > width) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        if (y + h > kMaxSide) return false;
        e.x = x;
        e.y = y;
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    height = y + shelfHeight;
    return true;
}

void SpriteAtlas::update(const std::vector<qe::Texture2D*>& textures) {
    clear();
    requested_.assign(textures.begin(), textures.end());
    std::sort(requested_.begin(), requested_.end());
    // A single picture is drawn from its own texture: nothing to read back or copy.
    if (std::adjacent_find(requested_.begin(), requested_.end(), std::not_equal_to<>()) == requested_.end()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    for (qe::Texture2D* t : textures) {
        if (!t || t->getPixelFormat() != qe::Texture2D::PixelFormat::RGBA8888) continue;
        if (std::any_of(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.texture == t; })) continue;
        Entry entry{};
        if (!measure(t, entry)) continue;
        t->retain();
        entries_.push_back(entry);
    }
    int width = 0, height = 0;
    if (entries_.size() >= 2 && layOut(width, height)) {
        atlas_ = new qe::Texture2D();
        // Uninitialised storage: every texel that is ever sampled is copied below.
        if (atlas_->initWithPremultipliedData(nullptr, width, height))
            copyAll();
        else
            clear();
    } else {
        clear();
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
}

void SpriteAtlas::copyAll() {
    for (const Entry& e : entries_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture->getName(), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas_->getName());
        const int sx = e.keptX, sy = e.keptY, w = e.keptWidth, h = e.keptHeight;
        const int x = e.x + kBorder, y = e.y + kBorder;
        // The kept part, then its edges and corners once more outside it.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, sx, sy, w, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y, sx, sy, 1, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y, sx + w - 1, sy, 1, h);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y - 1, sx, sy, w, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y + h, sx, sy + h - 1, w, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, sx, sy, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y - 1, sx + w - 1, sy, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y + h, sx, sy + h - 1, 1, 1);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x + w, y + h, sx + w - 1, sy + h - 1, 1, 1);
    }
}
