#pragma once
#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace qe {
class Renderer;
class Texture2D;
}  // namespace qe

// The pictures of one skeleton's sprite attachments copied side by side into one texture, so that
// the skeleton draws them in as few calls as its slot order allows (the renderer joins consecutive
// quads of one texture) instead of one call per picture: the girl wears some thirty recoloured
// pictures. Only the part of a picture that has ink is kept, with one transparent texel around it
// (the girl's pictures are more than half transparent margin, which the rasteriser would otherwise
// fill with nothing); the copies are made by the GL, texel for texel, each with its edge texels
// repeated once around it, so that filtering at its border reads what clamp-to-edge read in the
// picture's own texture. Packed again whenever the set of pictures changes (an outfit or a colour
// changed); pictures in other formats than RGBA8888, or too many to fit, stay unpacked. Skeletons
// showing the same pictures (the same outfit in the same colours) share one packing: one texture
// to sample instead of one copy per figure, which the rasteriser's caches feel.
class SpriteAtlas {
public:
    // Where a picture went: `atlas` is the texture-coordinate box of the kept part in the atlas,
    // `kept` the same part in the picture's own texture coordinates (0–1).
    struct Placement {
        qe::Rect atlas;
        qe::Rect kept;
    };

    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    // The packing of `textures` (in any order) that is in use elsewhere, or a new one, for which
    // the renderer's queue is flushed first. Kept while some caller holds it.
    static std::shared_ptr<const SpriteAtlas> shared(const std::vector<qe::Texture2D*>& textures,
                                                     qe::Renderer& renderer);

    // Whether `textures` (in any order) are the ones packed or refused last time.
    bool holds(const std::vector<qe::Texture2D*>& textures) const;
    bool holdsSorted(const std::vector<const qe::Texture2D*>& sortedTextures) const {
        return sortedTextures == requested_;
    }
    // Packs `textures` afresh. Needs the GL context current and the renderer flushed; leaves the
    // bound framebuffer as it found it.
    void update(const std::vector<qe::Texture2D*>& textures);
    // False when `texture` is not packed.
    bool find(const qe::Texture2D* texture, Placement& placement) const;
    qe::Texture2D* getTexture() const { return atlas_; }

    static constexpr int kMaxSide = 2048;

private:
    struct Entry {
        qe::Texture2D* texture;                   // retained: an address is never taken for a later texture's
        int keptX, keptY, keptWidth, keptHeight;  // texels of the picture that are kept
        int x = 0, y = 0;                         // where its border starts in the atlas
    };
    void clear();
    bool measure(qe::Texture2D* texture, Entry& entry);
    bool layOut(int& width, int& height);
    void copyAll();

    qe::Texture2D* atlas_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<const qe::Texture2D*> requested_;  // what the last update was asked to pack
    unsigned framebuffer_ = 0;                     // during an update only
};
