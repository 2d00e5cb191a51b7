/*
 * Holds the atlas text, the skeleton JSON and the attachment loader that the skeleton tests share.
 * The values are linked: the skins name atlas regions by path, slot S points at a path the atlas
 * lacks, and the animations use round times and angles so that expected poses can be worked out by
 * hand. Tests elsewhere repeat these numbers, such as the 2 s length of "turn" or the 64 x 32
 * page, so changing a value here means changing them too.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"

// A small atlas: one 64 × 32 page with a plain, a trimmed and a rotated region.
inline const char* kTestAtlas =
    "\n"
    "page.png\n"
    "size: 64,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "a\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 16, 8\n"
    "  orig: 16, 8\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "b\n"
    "  rotate: false\n"
    "  xy: 16, 0\n"
    "  size: 8, 4\n"
    "  orig: 16, 8\n"
    "  offset: 2, 1\n"
    "  index: -1\n"
    "r\n"
    "  rotate: true\n"
    "  xy: 32, 0\n"
    "  size: 16, 8\n"
    "  orig: 16, 8\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

// Three bones in a chain, three slots A (atlas), S (no region: a sprite attachment) and B (atlas),
// a named skin, and animations of every timeline kind.
inline const char* kTestSkeleton = R"({
  "skeleton": {"hash": "x", "spine": "3.5.51", "width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "y": 20, "rotation": 90, "length": 30},
    {"name": "arm", "parent": "body", "x": 5, "scaleX": 2, "length": 10}
  ],
  "slots": [
    {"name": "A", "bone": "body", "attachment": "a"},
    {"name": "S", "bone": "arm", "color": "FF800080", "attachment": "s"},
    {"name": "B", "bone": "body", "attachment": "b"}
  ],
  "skins": {
    "default": {
      "A": {"a": {"width": 16, "height": 8}, "r": {"width": 16, "height": 8, "rotation": 90}},
      "S": {"s": {"x": 1, "y": 2, "width": 4, "height": 6}},
      "B": {"b": {"width": 16, "height": 8}, "b_alias": {"name": "a", "width": 16, "height": 8}}
    },
    "bf_1": {
      "A": {"a": {"name": "r", "width": 32, "height": 16}}
    }
  },
  "animations": {
    "turn": {
      "bones": {
        "body": {
          "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 90}],
          "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 4, "y": -2}],
          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 0.5}]
        }
      }
    },
    "wrap": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}},
    "ease": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 100}]}}},
    "dress": {
      "slots": {
        "A": {"attachment": [{"time": 0.5, "name": "r"}, {"time": 1, "name": null}]},
        "B": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "00000000"}]}
      },
      "drawOrder": [{"time": 0.5, "offsets": [{"slot": "A", "offset": 2}]}, {"time": 1}]
    }
  }
})";

// The game's rule in miniature: a region of the atlas when it has one, else a sprite attachment
// with a unit region.
class SpriteFallbackLoader : public qe::AttachmentLoader {
public:
    // Keeps a plain pointer and does not own the atlas, which must outlive the loader.
    explicit SpriteFallbackLoader(qe::Atlas* atlas) : atlas_(atlas) {}
    std::unique_ptr<qe::Attachment> newAttachment(const qe::Skin&, qe::AttachmentType type, const std::string& name,
                                                  const std::string& path) override {
        // Null together with setError refuses the attachment; the reader then fails, and its own
        // error carries this text.
        if (type != qe::AttachmentType::Region) {
            setError("unknown attachment type");
            return nullptr;
        }
        auto attachment = std::make_unique<qe::RegionAttachment>(name, path);
        // The lookup uses the path, not the name. In the skeleton above, "b_alias" has the path
        // "a" and so gets region a, while "s" matches no region and becomes a sprite attachment
        // without a page.
        if (const qe::AtlasRegion* region = atlas_->findRegion(path))
            attachment->setRegion(*region);
        else
            attachment->setUnitRegion();
        return attachment;
    }
    // The skeleton data answers this same atlas from its own getAtlas().
    qe::Atlas* getAtlas() const override { return atlas_; }

private:
    qe::Atlas* atlas_;
};
