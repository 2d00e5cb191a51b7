#pragma once
#include <string>

#include "engine/base/Types.h"

namespace qe {

// A slot's setup state. The order of the slots in the skeleton is the setup draw order.
struct SlotData {
    std::string name;
    int index = 0;
    int boneIndex = 0;
    Color4F color{1, 1, 1, 1};
    std::string attachmentName;  // empty: the slot starts empty
};

}  // namespace qe
