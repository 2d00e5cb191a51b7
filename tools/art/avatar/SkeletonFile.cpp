/*
 * Streams a figure and its description into skeleton JSON, lays out atlas pages as text, and puts
 * such text on disk. The JSON is emitted in one forward pass through a writer that is handed down
 * to the helpers, so the order of the calls is the order of the keys in the result, and every
 * object or array opened must be closed in turn. Lengths are converted from figure units to
 * skeleton units on the way out, while angles and times are written unscaled.
 */
#include "tools/art/avatar/SkeletonFile.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/art/avatar/Posing.h"

namespace avatar {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Short, stable numbers: two decimals are far below a pixel.
void number(Writer& w, double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    // Whole values are written without a decimal part: 90.001 rounds to 90 and goes out as an
    // integer, while 12.346 goes out as 12.35. The 1e9 limit keeps the cast within the range of
    // int.
    if (r == std::floor(r) && std::fabs(r) < 1e9)
        w.Int(static_cast<int>(r));
    else
        w.Double(r);
}

void key(Writer& w, const std::string& k) { w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size())); }

// Adds a member to the key object that is currently open, so it has to be called before that
// object's EndObject. Read as two Bezier control points, (0.25, 0) and (0.75, 1), the values start
// and end a movement gently.
void easeCurve(Writer& w) {
    key(w, "curve");
    w.StartArray();
    for (double v : {0.25, 0.0, 0.75, 1.0}) number(w, v);
    w.EndArray();
}

// Adds one member, named after the animation, to an object the caller has already opened. Tracks
// are not merged, so each bone should have a single track per animation; a second one would repeat
// the bone's key.
void writeAnimation(Writer& w, const Animation& a, double scale) {
    key(w, a.name);
    w.StartObject();
    key(w, "bones");
    w.StartObject();
    for (const BoneTrack& t : a.tracks) {
        key(w, t.bone);
        w.StartObject();
        // A channel without keys is left out entirely instead of being written as an empty array.
        if (!t.rotate.empty()) {
            key(w, "rotate");
            w.StartArray();
            for (size_t i = 0; i < t.rotate.size(); ++i) {
                w.StartObject();
                key(w, "time");
                number(w, t.rotate[i].time);
                key(w, "angle");
                number(w, t.rotate[i].angle);
                // The curve describes the way to the following key, so the last key has none: of
                // three keys the first two get one, and a lone key gets none.
                if (i + 1 < t.rotate.size()) easeCurve(w);
                w.EndObject();
            }
            w.EndArray();
        }
        if (!t.translate.empty()) {
            key(w, "translate");
            w.StartArray();
            for (size_t i = 0; i < t.translate.size(); ++i) {
                w.StartObject();
                key(w, "time");
                number(w, t.translate[i].time);
                key(w, "x");
                // Offsets are lengths and take the scale; the angles above do not.
                number(w, t.translate[i].x * scale);
                key(w, "y");
                number(w, t.translate[i].y * scale);
                if (i + 1 < t.translate.size()) easeCurve(w);
                w.EndObject();
            }
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
}

}  // namespace

// The figure pointer is dereferenced at once and defaults to null, so the caller must set it
// first. The figure must also outlive the call.
std::string skeletonJson(const SkeletonDescription& d) {
    const Figure& fig = *d.figure;
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 1);
    // Array elements stay on one line, so a curve takes one line instead of four.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    key(w, "skeleton");
    w.StartObject();
    key(w, "spine");
    w.String("3.8");
    key(w, "width");
    // The size is a fixed 400 by 800 figure units, converted; it is not measured from the bones or
    // slots.
    number(w, fig.toSkeleton(400));
    key(w, "height");
    number(w, fig.toSkeleton(800));
    key(w, "images");
    w.String(d.imagesPath.c_str());
    w.EndObject();

    key(w, "bones");
    w.StartArray();
    // Bones keep the figure's order. Spine-style readers look a parent up among the bones already
    // read, so in fig.bones a parent has to stand before its children.
    for (const Bone& b : fig.bones) {
        LocalBone l = localOf(fig, b);
        w.StartObject();
        key(w, "name");
        w.String(b.name.c_str());
        // An empty parent marks a root bone. The key is omitted, because a reader would otherwise
        // look for a bone with an empty name.
        if (!b.parent.empty()) {
            key(w, "parent");
            w.String(b.parent.c_str());
        }
        key(w, "length");
        number(w, fig.toSkeleton(b.length));
        key(w, "x");
        number(w, fig.toSkeleton(l.x));
        key(w, "y");
        number(w, fig.toSkeleton(l.y));
        key(w, "rotation");
        number(w, l.rotation);
        key(w, "scaleX");
        number(w, 1);
        key(w, "scaleY");
        number(w, 1);
        key(w, "shearX");
        number(w, 0);
        key(w, "shearY");
        number(w, 0);
        w.EndObject();
    }
    w.EndArray();

    key(w, "slots");
    w.StartArray();
    // In this layout the slot order is also the drawing order, back to front, so reordering
    // fig.slots changes what covers what.
    for (const Slot& s : fig.slots) {
        w.StartObject();
        key(w, "name");
        w.String(s.name.c_str());
        key(w, "bone");
        w.String(s.bone.c_str());
        key(w, "color");
        w.String("ffffffff");
        // A slot with no entry here gets no attachment key and is empty in the setup pose.
        auto setup = d.setupAttachments.find(s.name);
        if (setup != d.setupAttachments.end()) {
            key(w, "attachment");
            w.String(setup->second.c_str());
        }
        w.EndObject();
    }
    w.EndArray();

    key(w, "skins");
    w.StartObject();
    for (const auto& [skinName, slots] : d.skins) {
        key(w, skinName);
        w.StartObject();
        // Because the loop follows the figure's slots, a skin entry under a slot name the figure
        // lacks is dropped without a message.
        for (const Slot& s : fig.slots) {  // slot order keeps the file easy to read
            auto found = slots.find(s.name);
            if (found == slots.end()) continue;
            // The placement is worked out once per slot, so all attachments in it share position,
            // rotation and size. The bone lookup is dereferenced directly: each slot used by a
            // skin must name a bone of the figure.
            Placement p = placeOnBone(*fig.bone(s.bone), s.frame);
            key(w, s.name);
            w.StartObject();
            for (const std::string& attachment : found->second) {
                // No separate path is written, so this name is also the one a reader looks up in
                // the atlas; it has to match an AtlasRegion name.
                key(w, attachment);
                w.StartObject();
                key(w, "type");
                w.String("region");
                key(w, "x");
                number(w, fig.toSkeleton(p.x));
                key(w, "y");
                number(w, fig.toSkeleton(p.y));
                key(w, "rotation");
                number(w, p.rotation);
                key(w, "scaleX");
                number(w, 1);
                key(w, "scaleY");
                number(w, 1);
                key(w, "width");
                number(w, fig.toSkeleton(p.width));
                key(w, "height");
                number(w, fig.toSkeleton(p.height));
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();

    key(w, "animations");
    w.StartObject();
    for (const Animation& a : d.animations) writeAnimation(w, a, fig.skeletonScale);
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Builds a single page: a blank line, the file name, the page settings, then the regions in the
// order given. Names are written as they are, so a line break inside one would upset the layout.
std::string atlasText(const std::string& pageFile, int pageWidth, int pageHeight,
                      const std::vector<AtlasRegion>& regions) {
    std::ostringstream out;
    out << "\n" << pageFile << "\n";
    out << "size: " << pageWidth << "," << pageHeight << "\n";
    out << "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const AtlasRegion& r : regions) {
        out << r.name << "\n";
        out << "  rotate: false\n";
        out << "  xy: " << r.x << ", " << r.y << "\n";
        out << "  size: " << r.width << ", " << r.height << "\n";
        // The original size equals the packed size and the offset is zero, which tells the reader
        // that no transparent border was trimmed away.
        out << "  orig: " << r.width << ", " << r.height << "\n";
        out << "  offset: 0, 0\n";
        out << "  index: -1\n";
    }
    return out.str();
}

bool writeTextFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    // The error code overload keeps a failure from throwing. The code itself is not examined,
    // since a folder that could not be made shows up when the file fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Binary mode keeps each "\n" as a single byte on every platform. An existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace avatar
