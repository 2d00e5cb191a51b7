#pragma once
// The screen and interface pictures the tool draws: where each goes in a resource set, its size in
// points (the "sd" set has one pixel per point, "hd" two) and the routine that paints it.
#include <functional>
#include <string>
#include <vector>

#include "tools/art/kit/Canvas.h"

namespace uiart {

struct Picture {
    std::string path;      // inside a resource set, e.g. "scene_bg/splash_bg.png"
    double width, height;  // points
    // Paints in points with y down; the canvas transform already maps points to the set's pixels.
    std::function<void(artkit::Canvas&)> draw;
};

using Pictures = std::vector<Picture>;

// One adder per screen family; each appends its pictures.
void addLaunchPictures(Pictures& out);
void addStatusBarPictures(Pictures& out);
void addPopupPictures(Pictures& out);
void addStorePictures(Pictures& out);
void addSettingPictures(Pictures& out);
void addStreetPictures(Pictures& out);
void addShopPictures(Pictures& out);
void addClosetPictures(Pictures& out);
void addHomePictures(Pictures& out);
void addJobPictures(Pictures& out);
void addGachaPictures(Pictures& out);
void addClubPictures(Pictures& out);
void addBoyfriendPictures(Pictures& out);
void addCoverPictures(Pictures& out);
void addMinigamePictures(Pictures& out);
void addRunwayPictures(Pictures& out);
// One picture per job of the catalogue's job table in `catalogueDir` (throws when it is unreadable).
void addJobIconPictures(Pictures& out, const std::string& catalogueDir);

// Every picture of the tool, in a fixed order; the job pictures come from the catalogue.
Pictures allPictures(const std::string& catalogueDir);

// Pixel size of a picture in the set of the given scale (1 for "sd", 2 for "hd").
int pixels(double points, int scale);

}  // namespace uiart
