/*
 * Builds the tool's whole picture list by passing one vector through the adders in turn, so the
 * order of the calls is the order of the list, and turns point sizes into whole pixels.
 */
#include "tools/uiart/Picture.h"

#include <cmath>

namespace uiart {

Pictures allPictures(const std::string& catalogueDir) {
    Pictures out;
    addLaunchPictures(out);
    addStatusBarPictures(out);
    addPopupPictures(out);
    addStorePictures(out);
    addSettingPictures(out);
    addStreetPictures(out);
    addShopPictures(out);
    addClosetPictures(out);
    addHomePictures(out);
    addJobPictures(out);
    addGachaPictures(out);
    addClubPictures(out);
    addBoyfriendPictures(out);
    addCoverPictures(out);
    addMinigamePictures(out);
    addRunwayPictures(out);
    addJobIconPictures(out, catalogueDir);
    return out;
}

// Rounds to the nearest pixel where a bare cast would cut down: 10.3 points at scale 2 make 20.6,
// hence 21.
int pixels(double points, int scale) { return static_cast<int>(std::lround(points * scale)); }

}  // namespace uiart
