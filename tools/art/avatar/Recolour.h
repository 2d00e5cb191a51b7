#pragma once
// The game's grayscale palette rule applied to whole pictures, so that tools can show grey item
// art in a real colour (icon underlays, boyfriends, previews): shade E becomes T + 2 (E − 127.5)
// per channel, with the target channel limited to 5..250.
#include <cstdint>

#include "tools/art/kit/Canvas.h"

namespace avatar {

artkit::Canvas recoloured(const artkit::Canvas& grey, uint32_t rrggbb);

}  // namespace avatar
