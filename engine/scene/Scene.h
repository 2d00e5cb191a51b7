#pragma once
#include "engine/scene/Node.h"

namespace qe {

// The root of what is on screen; the director runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace qe
