#pragma once
#include <string>
#include <vector>

namespace qe {
class Node;
}

// Touching and searching a scene tree the way a player sees it, for tests of screens and popups.
namespace testsupport {

// A tap (began, then ended) at the centre of the node as it is drawn.
void tapNode(qe::Node* node);
// Every node under `root` (itself included) drawing that image (the path ends in it) / showing that text, in
// child order, visible or not.
std::vector<qe::Node*> nodesWithImage(qe::Node* root, const std::string& image);
std::vector<qe::Node*> nodesWithText(qe::Node* root, const std::string& text);
// Whether the node and all its ancestors are visible.
bool isShown(const qe::Node* node);

}  // namespace testsupport
