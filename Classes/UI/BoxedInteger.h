#pragma once

namespace qe {
class Ref;
}

// The closet's notifications carry category ids boxed; this reads either box the game uses
// (Number<int> or the engine's Integer) and refuses anything else.
bool boxedIntegerValue(qe::Ref* object, int& value);
