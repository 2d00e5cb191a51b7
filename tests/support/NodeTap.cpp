/*
 * Taps nodes and searches a scene tree for tests. The searches share one recursive walk that takes
 * a node before its children, and differ in the test they pass to it. A tap goes through the touch
 * dispatcher, so what receives it is decided there and not by the node given.
 */
#include "tests/support/NodeTap.h"

#include <functional>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "host/SceneInspector.h"

namespace testsupport {

namespace {

void collect(qe::Node* node, const std::function<bool(qe::Node*)>& test, std::vector<qe::Node*>& into) {
    if (test(node)) into.push_back(node);
    for (qe::Ref* child : *node->getChildren()) collect(static_cast<qe::Node*>(child), test, into);
}

}  // namespace

void tapNode(qe::Node* node) {
    // Each tap gets a touch id of its own within the process.
    static int nextID = 1;
    const qe::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted: a 40 x 20 node is touched at
    // its local (20, 10), wherever its parents place it.
    qe::Touch* touch =
        qe::Touch::create(nextID++, node->convertToWorldSpace(qe::Vec2(size.width / 2, size.height / 2)));
    qe::TouchDispatcher::getInstance().touchBegan(touch);
    qe::TouchDispatcher::getInstance().touchEnded(touch);
}

std::vector<qe::Node*> nodesWithImage(qe::Node* root, const std::string& image) {
    std::vector<qe::Node*> found;
    collect(
        root, [&image](qe::Node* n) { return qhost::SceneInspector::sameImage(n->getImageFile(), image); }, found);
    return found;
}

std::vector<qe::Node*> nodesWithText(qe::Node* root, const std::string& text) {
    std::vector<qe::Node*> found;
    collect(
        root, [&text](qe::Node* n) { return n->getDisplayedText() == text; }, found);
    return found;
}

bool isShown(const qe::Node* node) {
    // The walk starts at the node itself; a null node counts as shown.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace testsupport
