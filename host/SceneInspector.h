#pragma once
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qe {
class Node;
}

namespace qhost {

// Looks at the running scene the way a player sees it: which nodes are drawn, where, with which
// picture or text. The host's script commands and the scene dump are built on it.
class SceneInspector {
public:
    struct Found {
        qe::Node* node;
        qe::Vec2 worldCentre;
    };

    // Nodes in drawing order that are visible (with all their ancestors, and not fully transparent)
    // and whose centre lies inside the visible area.
    static std::vector<Found> findByImage(qe::Node* root, const std::string& imagePath);
    static std::vector<Found> findByText(qe::Node* root, const std::string& text);
    // The same kind of nodes whose drawn box holds a world point, the one drawn last (on top) first.
    static std::vector<Found> drawnUnder(qe::Node* root, const qe::Vec2& worldPoint);

    // The whole tree as JSON: class, tag, z-order, world position and size, visible, opacity,
    // colour, image file, label text, children.
    static std::string dumpJson(qe::Node* root);

    static bool isDrawn(const qe::Node* node);
    // The node's box in world space: its content size, or for a skeleton the box its pictures cover.
    static qe::Rect worldRect(const qe::Node* node);
    // True when `file` names the picture `wanted`: the same resource name, or a path ending in it.
    static bool sameImage(const std::string& file, const std::string& wanted);
};

}  // namespace qhost
