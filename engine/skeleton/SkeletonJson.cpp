/*
 * Turns JSON text into a SkeletonData, or into null with one reason. readSkeletonData builds a
 * document tree and sends a single Parser over it, which writes straight into the lists of the new
 * data. Later sections find bones, slots and attachments by name in what earlier ones stored, so
 * the order is fixed: bones, slots, skins, the check of setup attachments, then animations. Each
 * step answers false once fail() has noted the reason, and the first false ends the whole pass.
 * Distances are scaled as they are read.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <set>

#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/AtlasAttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace qe {

namespace {

using rapidjson::Value;

// Beyond this no skeleton value is meaningful, and refusing it keeps every conversion to float
// and every later product finite.
const double kMaxMagnitude = 1e7;

// One reading pass. Each step answers false after recording the first reason.
class Parser {
public:
    // Only references are kept, so the data and the loader must outlive the parser.
    Parser(SkeletonData& data, AttachmentLoader& loader, float scale) : data_(data), loader_(loader), scale_(scale) {}

    // Expects data with empty lists: names already present would count as defined twice, and
    // stored indices would no longer match positions.
    bool parse(const Value& root);
    const std::string& error() const { return error_; }

private:
    // Always returns false, so a step can record its reason and leave in one statement. A later
    // call cannot replace the first reason.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    bool readNumber(const Value& object, const char* key, float fallback, float& out, const std::string& where);
    bool readString(const Value& object, const char* key, std::string& out, const std::string& where);
    bool readColor(const Value& object, const char* key, Color4F& out, const std::string& where);
    bool readCurve(const Value& frame, Curve& out, const std::string& where);
    bool readTime(const Value& frame, float previous, float& out, const std::string& where);
    bool checkEmptyOrAbsent(const Value& object, const std::set<std::string>& known, const std::string& where);

    bool readBones(const Value& bones);
    bool readSlots(const Value& slots);
    bool readSkins(const Value& skins);
    bool readAttachment(Skin& skin, int slotIndex, const std::string& name, const Value& map, const std::string& where);
    bool checkSetupAttachments();
    bool readAnimation(const std::string& name, const Value& map);
    bool readBoneTimelines(Animation& animation, const Value& bones, const std::string& where);
    bool readSlotTimelines(Animation& animation, const Value& slots, const std::string& where);
    bool readDrawOrder(Animation& animation, const Value& keys, const std::string& where);
    bool attachmentExists(int slotIndex, const std::string& name) const;

    SkeletonData& data_;
    AttachmentLoader& loader_;
    // Applied to bone lengths and positions, region positions and sizes, and translate keys.
    // Angles, shears and scale factors are left as read.
    float scale_;
    // Empty until a step fails.
    std::string error_;
};

// For messages only: quotes inside the text are not escaped.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A missing key gives the fallback and counts as success. A key that is present must hold a
// number, so an explicit null is refused here, although readString accepts one.
bool Parser::readNumber(const Value& object, const char* key, float fallback, float& out, const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        out = fallback;
        return true;
    }
    if (!it->value.IsNumber()) return fail(where + ": " + key + " must be a number");
    double value = it->value.GetDouble();
    // Checked as a double, before narrowing: 1e300 would not fit a float and is refused here,
    // while 1e7 itself still passes.
    if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude) return fail(where + ": " + key + " is out of range");
    out = float(value);
    return true;
}

// A missing or null key leaves the output untouched, so whatever the caller put there is the
// default: readAttachment starts its type at "region". Callers that need a value start with an
// empty string and test for it afterwards.
bool Parser::readString(const Value& object, const char* key, std::string& out, const std::string& where) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || it->value.IsNull()) return true;
    if (!it->value.IsString()) return fail(where + ": " + key + " must be text");
    // The length is passed along because JSON text may contain a zero character, at which a plain
    // C string would end.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Reads eight hex digits, two to a channel. A missing key keeps the colour already in the output.
bool Parser::readColor(const Value& object, const char* key, Color4F& out, const std::string& where) {
    std::string text;
    if (!readString(object, key, text, where)) return false;
    // The text is empty for a missing key, a null and "" alike. Only the missing key may succeed;
    // the other two go on to fail the length test.
    if (object.FindMember(key) == object.MemberEnd()) return true;
    if (text.size() != 8) return fail(where + ": " + key + " must be RRGGBBAA");
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        for (int j = 0; j < 2; ++j) {
            char h = text[i * 2 + j];
            int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
            if (digit < 0) return fail(where + ": " + key + " must be RRGGBBAA");
            // The first digit becomes the high one: "80" gives 8, then 8 * 16 + 0 = 128, and the
            // channel is 128 / 255, about 0.502.
            value = value * 16 + digit;
        }
        channels[i] = value / 255.f;
    }
    // Assigned only after all the digits have passed, so a bad colour leaves the output as it was.
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// The frame must already be known to be an object; the callers make sure by running readTime
// first. A missing curve, a null and "linear" all leave the default Curve.
bool Parser::readCurve(const Value& frame, Curve& out, const std::string& where) {
    out = Curve();
    auto it = frame.FindMember("curve");
    if (it == frame.MemberEnd() || it->value.IsNull()) return true;
    const Value& curve = it->value;
    if (curve.IsString()) {
        std::string kind = curve.GetString();
        if (kind == "stepped")
            out.type = Curve::Stepped;
        else if (kind != "linear")
            return fail(where + ": unknown curve " + quoted(kind));
        return true;
    }
    if (!curve.IsArray() || curve.Size() != 4)
        return fail(where + ": curve must be \"stepped\", \"linear\" or four numbers");
    float points[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        // The order of the tests matters: GetDouble may only be called on a value known to be a
        // number.
        if (!curve[i].IsNumber() || !std::isfinite(curve[i].GetDouble()) ||
            std::fabs(curve[i].GetDouble()) > kMaxMagnitude)
            return fail(where + ": curve must be \"stepped\", \"linear\" or four numbers");
        points[i] = float(curve[i].GetDouble());
    }
    out = Curve::bezier(points[0], points[1], points[2], points[3]);
    return true;
}

// The first check of every key: it also proves that the key is an object, which the member lookups
// after it rely on. Callers start with previous at 0 and then pass the time of the key before.
bool Parser::readTime(const Value& frame, float previous, float& out, const std::string& where) {
    if (!frame.IsObject()) return fail(where + ": a key must be an object");
    if (!readNumber(frame, "time", 0, out, where)) return false;
    if (out < 0) return fail(where + ": time must not be negative");
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5 followed by 0.4 is refused.
    if (out < previous) return fail(where + ": keys must be in time order");
    return true;
}

// Sections this reader does not support are refused unless empty, so that nothing in a file is
// silently dropped.
bool Parser::checkEmptyOrAbsent(const Value& object, const std::set<std::string>& known, const std::string& where) {
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        // Known sections are skipped whatever they hold, since their own readers check them.
        if (known.count(key)) continue;
        const Value& value = it->value;
        // Null, {} and [] count as empty. Zero, false and "" do not, so an unknown key with one of
        // those is refused.
        bool empty =
            value.IsNull() || (value.IsObject() && value.MemberCount() == 0) || (value.IsArray() && value.Empty());
        if (!empty) return fail(where + ": unsupported section " + quoted(key));
    }
    return true;
}

// Bones are the only required section. A false answer leaves the data half filled, and the caller
// must not hand it out.
bool Parser::parse(const Value& root) {
    if (!root.IsObject()) return fail("skeleton file is not a JSON object");
    if (!checkEmptyOrAbsent(root, {"skeleton", "bones", "slots", "skins", "animations"}, "skeleton")) return false;
    auto skeleton = root.FindMember("skeleton");
    if (skeleton != root.MemberEnd() && !skeleton->value.IsObject()) return fail("\"skeleton\" must be an object");

    auto bones = root.FindMember("bones");
    if (bones == root.MemberEnd()) return fail("skeleton has no bones");
    // Slots name bones, so the bones must be in place before readSlots runs.
    if (!readBones(bones->value)) return false;

    auto slots = root.FindMember("slots");
    if (slots != root.MemberEnd() && !readSlots(slots->value)) return false;
    auto skins = root.FindMember("skins");
    if (skins != root.MemberEnd() && !readSkins(skins->value)) return false;
    // A slot names its setup attachment before any skin has been read, so the name can only be
    // checked now. The check also runs when there is no "skins" section: a slot that names an
    // attachment then fails.
    if (!checkSetupAttachments()) return false;

    auto animations = root.FindMember("animations");
    if (animations != root.MemberEnd()) {
        if (!animations->value.IsObject()) return fail("\"animations\" must be an object");
        for (auto it = animations->value.MemberBegin(); it != animations->value.MemberEnd(); ++it) {
            // Animations come last because their timelines refer to bones, slots and the
            // attachments of the skins.
            if (!readAnimation(std::string(it->name.GetString(), it->name.GetStringLength()), it->value)) return false;
        }
    }
    return true;
}

// Reads the bones in file order, so that a bone's index is its position in the list and its
// parent, if it has one, has a smaller index.
bool Parser::readBones(const Value& bones) {
    if (!bones.IsArray()) return fail("\"bones\" must be an array");
    auto& out = data_.getBones();
    for (rapidjson::SizeType i = 0; i < bones.Size(); ++i) {
        const Value& map = bones[i];
        // The position stands in for the name in messages until the name is known.
        std::string where = stringWithFormat("bone %u", unsigned(i));
        if (!map.IsObject()) return fail(where + " must be an object");
        BoneData bone;
        if (!readString(map, "name", bone.name, where)) return false;
        if (bone.name.empty()) return fail(where + " has no name");
        where = "bone " + quoted(bone.name);
        // Searches only the bones read before this one, because the current bone joins the list at
        // the end of the loop body. For the same reason a bone that names itself as parent is
        // refused as having an unknown parent.
        if (data_.findBoneIndex(bone.name) >= 0) return fail(where + " is defined twice");
        std::string parent;
        if (!readString(map, "parent", parent, where)) return false;
        if (!parent.empty()) {
            // Parents must come first, which also rules out cycles.
            bone.parentIndex = data_.findBoneIndex(parent);
            if (bone.parentIndex < 0) return fail(where + ": unknown parent bone " + quoted(parent));
        }
        bone.index = int(i);
        // Scale factors default to 1, so that a bone without them keeps its size; everything else
        // defaults to 0.
        if (!readNumber(map, "length", 0, bone.length, where) || !readNumber(map, "x", 0, bone.x, where) ||
            !readNumber(map, "y", 0, bone.y, where) || !readNumber(map, "rotation", 0, bone.rotation, where) ||
            !readNumber(map, "scaleX", 1, bone.scaleX, where) || !readNumber(map, "scaleY", 1, bone.scaleY, where) ||
            !readNumber(map, "shearX", 0, bone.shearX, where) || !readNumber(map, "shearY", 0, bone.shearY, where))
            return false;
        // Only distances are scaled: at a scale of 0.5 a length of 80 becomes 40, while a rotation
        // of 30 stays 30.
        bone.length *= scale_;
        bone.x *= scale_;
        bone.y *= scale_;
        out.push_back(bone);
    }
    return true;
}

// The array order is kept as the setup order, from which the offsets in readDrawOrder are counted.
bool Parser::readSlots(const Value& slots) {
    if (!slots.IsArray()) return fail("\"slots\" must be an array");
    auto& out = data_.getSlots();
    for (rapidjson::SizeType i = 0; i < slots.Size(); ++i) {
        const Value& map = slots[i];
        std::string where = stringWithFormat("slot %u", unsigned(i));
        if (!map.IsObject()) return fail(where + " must be an object");
        SlotData slot;
        if (!readString(map, "name", slot.name, where)) return false;
        if (slot.name.empty()) return fail(where + " has no name");
        where = "slot " + quoted(slot.name);
        if (data_.findSlotIndex(slot.name) >= 0) return fail(where + " is defined twice");
        std::string bone;
        if (!readString(map, "bone", bone, where)) return false;
        // A slot must have a bone. If the key is missing the name stays empty, and no bone matches
        // that because readBones refuses empty names.
        slot.boneIndex = data_.findBoneIndex(bone);
        if (slot.boneIndex < 0) return fail(where + ": unknown bone " + quoted(bone));
        // The attachment name is only stored here; checkSetupAttachments tests it once the skins
        // are read.
        if (!readColor(map, "color", slot.color, where) || !readString(map, "attachment", slot.attachmentName, where))
            return false;
        slot.index = int(i);
        out.push_back(slot);
    }
    return true;
}

// Walks skin, then slot, then attachment name. Attachments are filed under the slot's index, so
// the slots must have been read.
bool Parser::readSkins(const Value& skins) {
    if (!skins.IsObject()) return fail("\"skins\" must be an object");
    for (auto s = skins.MemberBegin(); s != skins.MemberEnd(); ++s) {
        std::string skinName(s->name.GetString(), s->name.GetStringLength());
        std::string where = "skin " + quoted(skinName);
        // A JSON object may repeat a key and RapidJSON keeps both members, so duplicates have to
        // be looked for here. The same holds for attachments and animations.
        if (data_.findSkin(skinName)) return fail(where + " is defined twice");
        if (!s->value.IsObject()) return fail(where + " must be an object");
        data_.getSkins().push_back(std::make_unique<Skin>(skinName));
        // Refers to the Skin itself, not to the pointer in the vector, so it would stay valid even
        // if the vector grew.
        Skin& skin = *data_.getSkins().back();
        for (auto slot = s->value.MemberBegin(); slot != s->value.MemberEnd(); ++slot) {
            std::string slotName(slot->name.GetString(), slot->name.GetStringLength());
            int slotIndex = data_.findSlotIndex(slotName);
            if (slotIndex < 0) return fail(where + ": unknown slot " + quoted(slotName));
            if (!slot->value.IsObject()) return fail(where + ", slot " + quoted(slotName) + " must be an object");
            for (auto a = slot->value.MemberBegin(); a != slot->value.MemberEnd(); ++a) {
                std::string name(a->name.GetString(), a->name.GetStringLength());
                std::string attachmentWhere = where + ", slot " + quoted(slotName) + ", attachment " + quoted(name);
                if (skin.getAttachment(slotIndex, name)) return fail(attachmentWhere + " is defined twice");
                if (!readAttachment(skin, slotIndex, name, a->value, attachmentWhere)) return false;
            }
        }
    }
    return true;
}

// Makes one attachment through the loader and files it in the skin. The name is the key by which
// slots and timelines find it; the path is what the loader is asked for, and the two may differ.
bool Parser::readAttachment(Skin& skin, int slotIndex, const std::string& name, const Value& map,
                            const std::string& where) {
    if (!map.IsObject()) return fail(where + " must be an object");
    std::string path = name, typeName = "region";
    // Later reads win: under the key "hand", a "name" of "hand2" replaces the default path, and a
    // "path" of "arm/hand" replaces that in turn. Neither changes the name under which the
    // attachment is filed.
    if (!readString(map, "name", path, where) || !readString(map, "path", path, where) ||
        !readString(map, "type", typeName, where))
        return false;
    AttachmentType type;
    if (typeName == "region")
        type = AttachmentType::Region;
    else if (typeName == "mesh")
        type = AttachmentType::Mesh;
    else if (typeName == "boundingbox")
        type = AttachmentType::BoundingBox;
    else
        return fail(where + ": unknown attachment type " + quoted(typeName));

    // Cleared first, so that a reason left from an earlier attachment is not reported for this
    // one.
    loader_.setError("");
    std::unique_ptr<Attachment> attachment = loader_.newAttachment(skin, type, name, path);
    if (!attachment) {
        std::string why = loader_.getError().empty() ? "the attachment loader made nothing" : loader_.getError();
        return fail(where + ": " + why);
    }
    // The class of the object the loader made decides whether the region fields are read, not the
    // type named in the file.
    if (auto* region = dynamic_cast<RegionAttachment*>(attachment.get())) {
        if (!readNumber(map, "x", 0, region->x, where) || !readNumber(map, "y", 0, region->y, where) ||
            !readNumber(map, "rotation", 0, region->rotation, where) ||
            !readNumber(map, "scaleX", 1, region->scaleX, where) ||
            !readNumber(map, "scaleY", 1, region->scaleY, where) ||
            !readNumber(map, "width", 0, region->width, where) || !readNumber(map, "height", 0, region->height, where))
            return false;
        region->x *= scale_;
        region->y *= scale_;
        region->width *= scale_;
        region->height *= scale_;
        // Comes after the last field is set and scaled, so that it sees the final values.
        region->updateOffset();
    }
    // Ownership passes to the skin here.
    skin.addAttachment(slotIndex, name, std::move(attachment));
    return true;
}

// One skin with this name for the slot is enough, so a name that passes may still be missing from
// other skins.
bool Parser::attachmentExists(int slotIndex, const std::string& name) const {
    for (const auto& skin : data_.getSkins())
        if (skin->getAttachment(slotIndex, name)) return true;
    return false;
}

bool Parser::checkSetupAttachments() {
    for (const SlotData& slot : data_.getSlots()) {
        // An empty name means the slot starts with no attachment, which is allowed.
        if (!slot.attachmentName.empty() && !attachmentExists(slot.index, slot.attachmentName))
            return fail("slot " + quoted(slot.name) + ": setup attachment " + quoted(slot.attachmentName) +
                        " is in no skin");
    }
    return true;
}

// Builds the animation on its own and adds it to the data only when every timeline has been read,
// so a failed one never appears in the list.
bool Parser::readAnimation(const std::string& name, const Value& map) {
    std::string where = "animation " + quoted(name);
    if (data_.findAnimation(name)) return fail(where + " is defined twice");
    if (!map.IsObject()) return fail(where + " must be an object");
    if (!checkEmptyOrAbsent(map, {"bones", "slots", "drawOrder"}, where)) return false;
    auto animation = std::make_unique<Animation>(name);
    auto bones = map.FindMember("bones");
    if (bones != map.MemberEnd() && !readBoneTimelines(*animation, bones->value, where)) return false;
    auto slots = map.FindMember("slots");
    if (slots != map.MemberEnd() && !readSlotTimelines(*animation, slots->value, where)) return false;
    auto drawOrder = map.FindMember("drawOrder");
    if (drawOrder != map.MemberEnd() && !readDrawOrder(*animation, drawOrder->value, where)) return false;
    // Must follow the three readers above, which fill in the frames.
    animation->updateDuration();
    data_.getAnimations().push_back(std::move(animation));
    return true;
}

// Makes one timeline for each pair of bone and kind. The three kinds share one frame layout and
// differ only in key names, defaults and scaling, which are chosen before the keys are read.
bool Parser::readBoneTimelines(Animation& animation, const Value& bones, const std::string& animationWhere) {
    if (!bones.IsObject()) return fail(animationWhere + ": \"bones\" must be an object");
    for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
        std::string boneName(b->name.GetString(), b->name.GetStringLength());
        std::string where = animationWhere + ", bone " + quoted(boneName);
        int boneIndex = data_.findBoneIndex(boneName);
        if (boneIndex < 0) return fail(animationWhere + ": unknown bone " + quoted(boneName));
        if (!b->value.IsObject()) return fail(where + " must be an object");
        for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
            std::string kind(t->name.GetString(), t->name.GetStringLength());
            std::string timelineWhere = where + ", " + kind;
            BoneTimeline timeline;
            timeline.boneIndex = boneIndex;
            // A rotate key keeps its angle in frame.x; the other kinds keep "x" there.
            const char* xKey = "x";
            // These defaults suit rotation. Translation also takes the skeleton scale, so at 0.5
            // an x of 10 is stored as 5. A scale key falls back to 1 instead, so one without "y"
            // leaves the height alone.
            float fallback = 0, valueScale = 1;
            if (kind == "rotate") {
                timeline.kind = BoneTimeline::Rotate;
                xKey = "angle";
            } else if (kind == "translate") {
                timeline.kind = BoneTimeline::Translate;
                valueScale = scale_;
            } else if (kind == "scale") {
                timeline.kind = BoneTimeline::Scale;
                fallback = 1;
            } else {
                return fail(where + ": unsupported timeline " + quoted(kind));
            }
            if (!t->value.IsArray()) return fail(timelineWhere + " must be an array of keys");
            float previous = 0;
            for (const Value& key : t->value.GetArray()) {
                BoneTimeline::Frame frame;
                // readTime goes first, since the other reads need an object. A rotate key has no
                // second value, so "y" is not looked for and frame.y keeps its default.
                if (!readTime(key, previous, frame.time, timelineWhere) ||
                    !readNumber(key, xKey, fallback, frame.x, timelineWhere) ||
                    (timeline.kind != BoneTimeline::Rotate &&
                     !readNumber(key, "y", fallback, frame.y, timelineWhere)) ||
                    !readCurve(key, frame.curve, timelineWhere))
                    return false;
                frame.x *= valueScale;
                frame.y *= valueScale;
                previous = frame.time;
                timeline.frames.push_back(frame);
            }
            // An empty array of keys is accepted but adds no timeline, so every bone timeline in
            // the animation has at least one frame.
            if (!timeline.frames.empty()) animation.boneTimelines.push_back(std::move(timeline));
        }
    }
    return true;
}

// Handles the two kinds of slot timeline. Attachment keys switch at their time and carry no curve;
// colour keys have one.
bool Parser::readSlotTimelines(Animation& animation, const Value& slots, const std::string& animationWhere) {
    if (!slots.IsObject()) return fail(animationWhere + ": \"slots\" must be an object");
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        std::string slotName(s->name.GetString(), s->name.GetStringLength());
        std::string where = animationWhere + ", slot " + quoted(slotName);
        int slotIndex = data_.findSlotIndex(slotName);
        if (slotIndex < 0) return fail(animationWhere + ": unknown slot " + quoted(slotName));
        if (!s->value.IsObject()) return fail(where + " must be an object");
        for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t) {
            std::string kind(t->name.GetString(), t->name.GetStringLength());
            std::string timelineWhere = where + ", " + kind;
            if (kind != "attachment" && kind != "color") return fail(where + ": unsupported timeline " + quoted(kind));
            if (!t->value.IsArray()) return fail(timelineWhere + " must be an array of keys");
            float previous = 0;
            if (kind == "attachment") {
                SlotAttachmentTimeline timeline;
                timeline.slotIndex = slotIndex;
                for (const Value& key : t->value.GetArray()) {
                    SlotAttachmentTimeline::Frame frame;
                    if (!readTime(key, previous, frame.time, timelineWhere) ||
                        !readString(key, "name", frame.name, timelineWhere))
                        return false;
                    // A key with no name, or an empty one, is accepted without a lookup. Any other
                    // name must exist for this very slot in some skin, so a misspelt name is
                    // caught while reading rather than during play.
                    if (!frame.name.empty() && !attachmentExists(slotIndex, frame.name))
                        return fail(timelineWhere + ": attachment " + quoted(frame.name) + " is in no skin");
                    previous = frame.time;
                    timeline.frames.push_back(frame);
                }
                if (!timeline.frames.empty()) animation.attachmentTimelines.push_back(std::move(timeline));
            } else {
                SlotColorTimeline timeline;
                timeline.slotIndex = slotIndex;
                for (const Value& key : t->value.GetArray()) {
                    SlotColorTimeline::Frame frame;
                    // A key without "color" keeps the default colour of the frame.
                    if (!readTime(key, previous, frame.time, timelineWhere) ||
                        !readColor(key, "color", frame.color, timelineWhere) ||
                        !readCurve(key, frame.curve, timelineWhere))
                        return false;
                    previous = frame.time;
                    timeline.frames.push_back(frame);
                }
                if (!timeline.frames.empty()) animation.colorTimelines.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

// Turns each key's list of moved slots into a full order in which order[place] is the index of the
// slot drawn there.
bool Parser::readDrawOrder(Animation& animation, const Value& keys, const std::string& animationWhere) {
    std::string where = animationWhere + ", drawOrder";
    if (!keys.IsArray()) return fail(where + " must be an array of keys");
    const int slotCount = int(data_.getSlots().size());
    float previous = 0;
    for (const Value& key : keys.GetArray()) {
        // A key with no offsets, or null ones, keeps an empty order. An empty offsets array is
        // different: it yields the setup order written out in full.
        DrawOrderTimeline::Frame frame;
        if (!readTime(key, previous, frame.time, where)) return false;
        previous = frame.time;
        auto offsets = key.FindMember("offsets");
        if (offsets != key.MemberEnd() && !offsets->value.IsNull()) {
            if (!offsets->value.IsArray()) return fail(where + ": offsets must be an array");
            // Each listed slot moves by its offset from its setup place; the others keep their
            // relative order and fill the remaining places.
            std::vector<int> order(slotCount, -1);
            // Indices of the slots that are not listed, in rising order.
            std::vector<int> unchanged;
            // The next setup index not yet dealt with: each slot below it has either been given a
            // place or been added to unchanged.
            int original = 0;
            for (const Value& entry : offsets->value.GetArray()) {
                if (!entry.IsObject()) return fail(where + ": an offset must be an object");
                std::string slotName;
                if (!readString(entry, "slot", slotName, where)) return false;
                int slotIndex = data_.findSlotIndex(slotName);
                if (slotIndex < 0) return fail(where + ": unknown slot " + quoted(slotName));
                auto offset = entry.FindMember("offset");
                if (offset == entry.MemberEnd() || !offset->value.IsInt())
                    return fail(where + ": offset of slot " + quoted(slotName) + " must be an integer");
                // After slot 3 has been placed, original is 4, so a second entry for slot 3 or a
                // late one for slot 1 ends here. The single forward walk depends on this order.
                if (slotIndex < original) return fail(where + ": offsets must list slots in setup order, once each");
                while (original < slotIndex) unchanged.push_back(original++);
                long target = long(original) + offset->value.GetInt();
                // The range is tested before the place is looked up. A place that is already taken
                // is refused too, as two slots cannot share one.
                if (target < 0 || target >= slotCount || order[target] != -1)
                    return fail(where + ": offset of slot " + quoted(slotName) + " leaves the draw order");
                // Stores the slot in its new place and steps past it.
                order[target] = original++;
            }
            while (original < slotCount) unchanged.push_back(original++);
            // Fills the free places from the back. With four slots and slot 0 moved by 2, order is
            // -1, -1, 0, -1 and unchanged is 1, 2, 3; the result is 1, 2, 0, 3. There are exactly
            // as many free places as unchanged slots, because each listed slot took one place, so
            // back() never meets an empty list.
            for (int i = slotCount - 1; i >= 0; --i) {
                if (order[i] == -1) {
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            }
            frame.order = std::move(order);
        }
        animation.drawOrderTimeline.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace

SkeletonJson::SkeletonJson(AttachmentLoader& loader) : loader_(&loader) {}

// Relies on ownedLoader_ being declared before loader_: members are initialised in that order, and
// loader_ takes its pointer from the first.
SkeletonJson::SkeletonJson(Atlas* atlas)
    : ownedLoader_(std::make_unique<AtlasAttachmentLoader>(atlas)), loader_(ownedLoader_.get()) {}

// Defined here because the header only declares AttachmentLoader, and deleting the owned loader
// needs the full type.
SkeletonJson::~SkeletonJson() = default;

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json) {
    // A reader can be used again, so the reason from the previous call must not survive into a
    // success.
    error_.clear();
    rapidjson::Document document;
    // Iterative parsing: deeply nested input must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError()) {
        error_ = stringWithFormat("skeleton file is not JSON: %s at offset %zu",
                                  rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // The data belongs to the pool from the start, so the early return below needs no cleanup.
    SkeletonData* data = SkeletonData::create();
    Parser parser(*data, *loader_, scale_);
    if (!parser.parse(document)) {
        error_ = parser.error();
        return nullptr;
    }
    // The attachments point into the loader's atlas, so the data has to hold it before it is
    // handed out; the reader and its own loader may be gone soon after.
    data->setAtlas(loader_->getAtlas());
    return data;
}

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
    std::string json;
    if (!FileUtils::getInstance().readFile(path, json)) {
        error_ = "cannot read skeleton file " + quoted(path);
        return nullptr;
    }
    return readSkeletonData(json);
}

}  // namespace qe
