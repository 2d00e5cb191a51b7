/*
 * Builds the input of a skeleton benchmark in memory as two strings, so the bone count is a
 * parameter instead of a property of some asset file. The skeleton JSON and the atlas text agree
 * by name: slot s<i> sits on bone b<i> and shows attachment p<i>, and the atlas has a region p<i>
 * for it. Both generators must therefore get the same bone count. Where only the skeleton matters,
 * the attachment loader here stands in for the atlas.
 */
#pragma once
// A synthetic skeleton with the girl avatar's proportions, shared by the skeleton benchmarks.
#include <memory>
#include <string>

#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"

namespace bench {

class SpriteLoader : public qe::AttachmentLoader {
public:
    // Skin and attachment type are ignored: whatever the JSON asks for becomes a region
    // attachment, and no atlas is consulted.
    std::unique_ptr<qe::Attachment> newAttachment(const qe::Skin&, qe::AttachmentType, const std::string& name,
                                                  const std::string& path) override {
        auto attachment = std::make_unique<qe::RegionAttachment>(name, path);
        attachment->setUnitRegion();
        return attachment;
    }
};

// A tree of `bones` bones (each the child of the one half its index), one slot per bone but the
// root, and two animations keying every bone's rotation, translation and scale on five bezier keys.
inline std::string makeSkeletonJson(int bones) {
    std::string json = "{\"bones\":[{\"name\":\"b0\"}";
    // Halving the index puts a parent before its children in the list: b5 hangs from b2, b2 from
    // b1, b1 from b0.
    for (int i = 1; i < bones; ++i)
        json += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i / 2) +
                "\",\"x\":10,\"y\":3,\"rotation\":" + std::to_string(i * 7 % 360) + ",\"length\":20}";
    json += "],\"slots\":[";
    for (int i = 1; i < bones; ++i)
        json += std::string(i > 1 ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" +
                std::to_string(i) + "\",\"attachment\":\"p" + std::to_string(i) + "\"}";
    json += "],\"skins\":{\"default\":{";
    for (int i = 1; i < bones; ++i)
        json += std::string(i > 1 ? "," : "") + "\"s" + std::to_string(i) + "\":{\"p" + std::to_string(i) +
                "\":{\"x\":2,\"y\":1,\"rotation\":15,\"width\":30,\"height\":40}}";
    json += "}},\"animations\":{";
    for (int a = 0; a < 2; ++a) {
        json += std::string(a ? "," : "") + "\"pose_" + std::to_string(a + 1) + "\":{\"bones\":{";
        for (int i = 0; i < bones; ++i) {
            std::string keys[3];
            for (int k = 0; k < 5; ++k) {
                std::string head =
                    std::string(k ? "," : "") + "{\"time\":" + std::to_string(k * 0.5) + ",\"curve\":[0.25,0,0.75,1],";
                // The modulus keeps angles within 0 to 29 degrees while bones and animations still
                // differ: key 4 of b3 in pose_2 gets (52 + 3 + 40) % 30 = 5.
                keys[0] += head + "\"angle\":" + std::to_string((k * 13 + i + a * 40) % 30) + "}";
                keys[1] += head + "\"x\":" + std::to_string(k % 3) + ",\"y\":" + std::to_string(a) + "}";
                keys[2] += head + "\"x\":1." + std::to_string(k) + ",\"y\":1}";
            }
            json += std::string(i ? "," : "") + "\"b" + std::to_string(i) + "\":{\"rotate\":[" + keys[0] +
                    "],\"translate\":[" + keys[1] + "],\"scale\":[" + keys[2] + "]}";
        }
        json += "}}";
    }
    return json + "}}";
}

// Regions p1 … p(bones - 1), 32 × 32 each, spread over two 256 × 256 pages.
inline std::string makeAtlasText(int bones, const std::string& pagePrefix) {
    std::string text;
    // With 60 bones this is 30, so page 0 holds p1 to p30 and page 1 holds p31 to p59. A page has
    // room for 8 × 8 cells, which is enough up to 128 bones.
    const int perPage = (bones + 1) / 2;
    for (int page = 0; page < 2; ++page) {
        text += "\n" + pagePrefix + std::to_string(page) +
                ".png\nsize: 256,256\nformat: RGBA8888\n"
                "filter: Linear,Linear\nrepeat: none\n";
        for (int i = 1 + page * perPage; i < bones && i < 1 + (page + 1) * perPage; ++i) {
            int cell = i - 1 - page * perPage;
            text += "p" + std::to_string(i) + "\n  rotate: false\n  xy: " + std::to_string(cell % 8 * 32) + ", " +
                    std::to_string(cell / 8 * 32) + "\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n";
        }
    }
    return text;
}

}  // namespace bench
