/*
 * Finds nodes in a scene by picture, text or position, and writes a scene out as JSON. The three
 * searches each hand a test to find(), which walks the tree in drawing order and keeps the nodes
 * that match, are drawn and have their centre in the visible area. dumpJson() takes another path:
 * writeNode() goes through every node, hidden ones included. Both rely on isDrawn() and
 * worldRect(), so a change to either alters the searches and the dump alike.
 */
#include "host/SceneInspector.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/skeleton/SkeletonNode.h"

namespace qhost {

namespace {

// Children in the order they are drawn: negative z-orders, the node itself, then the rest.
void walkInDrawingOrder(qe::Node* node, const std::function<void(qe::Node*)>& visit) {
    // Relies on the children being sorted by rising z-order, as the first loop stops at the first
    // one that is not negative. With z-orders -2, -1, 0 and 3, two children come before the node
    // and two after it. The index carries over, so no child is visited twice.
    qe::Array* children = node->getChildren();
    size_t i = 0;
    for (; i < children->count(); ++i) {
        auto* child = static_cast<qe::Node*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0) break;
        walkInDrawingOrder(child, visit);
    }
    visit(node);
    for (; i < children->count(); ++i) walkInDrawingOrder(static_cast<qe::Node*>(children->objectAtIndex(i)), visit);
}

// The visible area need not start at 0,0, so its origin counts on both sides. Points on the edges
// are inside.
bool centreOnScreen(const qe::Vec2& p) {
    qe::Size visible = qe::Director::getInstance()->getVisibleSize();
    qe::Vec2 origin = qe::Director::getInstance()->getVisibleOrigin();
    return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + visible.width && p.y <= origin.y + visible.height;
}

// Results run from the back of the picture to the front, so the last one is drawn on top. Children
// of a hidden node are still walked; isDrawn() refuses them one by one through their parents.
std::vector<SceneInspector::Found> find(qe::Node* root, const std::function<bool(qe::Node*)>& matches) {
    std::vector<SceneInspector::Found> found;
    if (!root) return found;
    walkInDrawingOrder(root, [&](qe::Node* node) {
        if (!matches(node) || !SceneInspector::isDrawn(node)) return;
        qe::Rect r = SceneInspector::worldRect(node);
        qe::Vec2 centre(r.getMidX(), r.getMidY());
        if (centreOnScreen(centre)) found.push_back({node, centre});
    });
    return found;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Each Key() must be followed by its one value, or the writer's output is no longer valid JSON.
// Colour and opacity, image, text and children are written only where a node has them, so a reader
// has to allow for missing keys.
void writeNode(Writer& w, qe::Node* node) {
    w.StartObject();
    w.Key("class");
    w.String(node->getDescription().c_str());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("z");
    w.Int(node->getZOrder());
    qe::Rect r = SceneInspector::worldRect(node);
    w.Key("x");
    w.Double(r.origin.x);
    w.Key("y");
    w.Double(r.origin.y);
    w.Key("width");
    w.Double(r.size.width);
    w.Key("height");
    w.Double(r.size.height);
    w.Key("visible");
    // Not the node's own flag: false also when a parent is hidden or the displayed opacity is 0.
    w.Bool(SceneInspector::isDrawn(node));
    if (auto* rgba = dynamic_cast<qe::RGBAProtocol*>(node)) {
        w.Key("opacity");
        w.Int(rgba->getDisplayedOpacity());
        const qe::Color3B& c = rgba->getDisplayedColor();
        w.Key("color");
        w.StartArray();
        w.Int(c.r);
        w.Int(c.g);
        w.Int(c.b);
        w.EndArray();
    }
    std::string image = node->getImageFile();
    if (!image.empty()) {
        w.Key("image");
        w.String(image.c_str());
    }
    std::string text = node->getDisplayedText();
    if (!text.empty()) {
        w.Key("text");
        w.String(text.c_str());
    }
    qe::Array* children = node->getChildren();
    if (children->count() > 0) {
        w.Key("children");
        w.StartArray();
        for (qe::Ref* child : *children) writeNode(w, static_cast<qe::Node*>(child));
        w.EndArray();
    }
    w.EndObject();
}

}  // namespace

bool SceneInspector::isDrawn(const qe::Node* node) {
    for (const qe::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // Only the node's own displayed opacity is asked for, not its parents'. A node without the
    // colour protocol counts as drawn once the whole chain above it is visible.
    if (auto* rgba = dynamic_cast<const qe::RGBAProtocol*>(node)) return rgba->getDisplayedOpacity() > 0;
    return true;
}

qe::Rect SceneInspector::worldRect(const qe::Node* node) {
    // A skeleton has no content size: what it covers is where its pose puts its pictures.
    if (auto* skeleton = dynamic_cast<const qe::SkeletonNode*>(node))
        return node->nodeToWorldTransform().applyToRect(skeleton->getAttachmentBounds());
    const qe::Size& size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(qe::Rect(0, 0, size.width, size.height));
}

bool SceneInspector::sameImage(const std::string& file, const std::string& wanted) {
    // A node without a picture has an empty name, which must match nothing.
    if (file.empty() || wanted.empty()) return false;
    if (file == wanted) return true;
    // Accepts the tail of a path, but only from a '/' on: "ok.png" finds "ui/ok.png" and not
    // "book.png". The longer-than test comes first, since it keeps both subtractions from wrapping
    // below zero.
    return file.size() > wanted.size() && file.compare(file.size() - wanted.size(), wanted.size(), wanted) == 0 &&
           file[file.size() - wanted.size() - 1] == '/';
}

std::vector<SceneInspector::Found> SceneInspector::findByImage(qe::Node* root, const std::string& imagePath) {
    return find(root, [&](qe::Node* node) { return sameImage(node->getImageFile(), imagePath); });
}

std::vector<SceneInspector::Found> SceneInspector::findByText(qe::Node* root, const std::string& text) {
    // The whole text has to be equal, case included. Without the empty test, a search for "" would
    // match each node that shows no text.
    return find(root, [&](qe::Node* node) { return !text.empty() && node->getDisplayedText() == text; });
}

std::vector<SceneInspector::Found> SceneInspector::drawnUnder(qe::Node* root, const qe::Vec2& worldPoint) {
    std::vector<Found> found = find(root, [&](qe::Node* node) { return worldRect(node).containsPoint(worldPoint); });
    // find() gives the back first; turned round, the front node leads the list.
    std::reverse(found.begin(), found.end());
    return found;
}

std::string SceneInspector::dumpJson(qe::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    if (root)
        writeNode(writer, root);
    else
        writer.Null();
    // The text is copied into the returned string before the buffer goes away. A null root gives
    // the text null.
    return buffer.GetString();
}

}  // namespace qhost
