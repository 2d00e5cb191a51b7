#pragma once

namespace qe {

// Pixels per design point of the loaded resource set (1 for "sd", 2 for "hd"). The director
// sets it when it picks the resource set; textures divide their pixel size by it.
class ContentScale {
public:
    static float get();
    // Values that are not positive are refused and leave the factor as it was.
    static void set(float factor);
};

}  // namespace qe
