/*
 * Creates plain colour-and-opacity nodes, handed over to the autorelease pool.
 */
#include "engine/scene/NodeRGBA.h"

namespace qe {

NodeRGBA* NodeRGBA::create() {
    auto* node = new NodeRGBA();
    node->autorelease();
    return node;
}

}  // namespace qe
