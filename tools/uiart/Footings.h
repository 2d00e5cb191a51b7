#pragma once
// Where the avatars stand in the backgrounds that show them, so that the art can put what they
// stand on under their soles: a floor edge, a podium's or a rug's top, or a stretch of open floor
// where she stands nearer over her own ground shadow. In points of the picture, from its top left
// corner, y down. tests/avatarfit/FloorContactTest.cpp holds them against the screens' real
// placements and the shipped skeletons at every frame size the game supports.
#include <limits>

namespace uiart {

// What the soles stand on: the heights from its far (upper) edge to its near (lower) one, and how
// far it reaches across. A line (an edge, or the middle of a podium's or a rug's top) has both
// heights the same; a stretch of open floor spans the picture, and in a close view, which may
// lose the legs below the screen, it has no near edge.
struct Footing {
    double back, front, left, right;

    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    static constexpr Footing line(double y, double centreX, double halfWidth) {
        return {y, y, centreX - halfWidth, centreX + halfWidth};
    }
    static constexpr Footing openFloor(double back, double front = kUnbounded) {
        return {back, front, -kUnbounded, kUnbounded};
    }
    constexpr bool isLine() const { return back == front; }
};

// The screens put an avatar's root bone, at a scale, at an offset from the visible centre, which is
// the middle of a background centred on the screen. Her root stands 126 points above her soles at
// scale 1 and her shoes' pictures reach 3.4 under them; his root stands 69 points high, his feet's
// pictures 4.2 under his soles.
constexpr double kGirlFeetBelowRoot = 129.4;
constexpr double kBoyFeetBelowRoot = 73.1;
constexpr double feet(double middle, double rootBelowMiddle, double scale, double feetBelowRoot = kGirlFeetBelowRoot) {
    return middle + rootBelowMiddle + scale * feetBelowRoot;
}

namespace footing {

// The 320 × 568 backgrounds, centred on every screen.
constexpr double kMiddle = 284;
// Entering a shop: 0.8, the root level with the centre.
constexpr double kShopEntry = feet(kMiddle, 0, 0.8);
// The far view of the shops, the club, the job centre and the home (0.8, the root 14 under the
// centre); the boyfriend beside her (0.8, 60 under) stands on the same line.
constexpr double kFarView = feet(kMiddle, 14, 0.8);
// The wardrobe: 0.9, the root level with the centre, on the lounge's stage with the far view.
constexpr double kWardrobe = feet(kMiddle, 0, 0.9);
// The close view of the shops and the home: 1.2, the root 80 under the centre.
constexpr double kCloseView = feet(kMiddle, 80, 1.2);
// The gacha: 0.7, the root 50 under the centre.
constexpr double kGacha = feet(kMiddle, 50, 0.7);

// The boutiques (shop_1, shop_2) have a round podium under the girl, left of the closet; the
// lounge (bar_bg: the club, the wardrobe and shop 0) one long stage for her and her date. The
// middle of the top lies between a shop's entry and far views, which both stand on it; the close
// view stands on the floor in front.
constexpr double kPodiumTopMiddle = (kShopEntry + kFarView) / 2;
constexpr double kPodiumTopDepth = 18;  // half the top's height in perspective
constexpr double kPodiumRise = 54;      // its side, below the top's middle
constexpr double kPodiumFoot = kPodiumTopMiddle + kPodiumRise + kPodiumTopDepth;
constexpr double kShopPodiumX = 100, kShopPodiumHalfWidth = 80;
constexpr double kLoungeStageX = 160, kLoungeStageHalfWidth = 152;
constexpr Footing kShopPodiumEntry = Footing::line(kShopEntry, kShopPodiumX, kShopPodiumHalfWidth);
constexpr Footing kShopPodiumFarView = Footing::line(kFarView, kShopPodiumX, kShopPodiumHalfWidth);
constexpr Footing kLoungeStageEntry = Footing::line(kShopEntry, kLoungeStageX, kLoungeStageHalfWidth);
constexpr Footing kLoungeStageFarView = Footing::line(kFarView, kLoungeStageX, kLoungeStageHalfWidth);
constexpr Footing kLoungeStageWardrobe = Footing::line(kWardrobe, kLoungeStageX, kLoungeStageHalfWidth);
constexpr Footing kPodiumCloseView = Footing::openFloor(kPodiumFoot);

// The home (home_bg, 400 wide, the middle 320 on screen): a rug in the middle of the room for the
// far view, her and him beside her; the close view on the boards in front of it.
constexpr double kHomeRugX = 200, kHomeRugHalfWidth = 118, kHomeRugDepth = 20;
constexpr Footing kHomeRug = Footing::line(kFarView, kHomeRugX, kHomeRugHalfWidth);
constexpr Footing kHomeCloseView = Footing::openFloor(kFarView + kHomeRugDepth);

// The job centre: a round mat before the wall, left of the list of jobs.
constexpr double kJobMatX = 90, kJobMatHalfWidth = 46, kJobMatDepth = 10;
constexpr Footing kJobMat = Footing::line(kFarView, kJobMatX, kJobMatHalfWidth);

// The gacha's stage: a pool of light beside the machine.
constexpr double kGachaSpotX = 60, kGachaSpotHalfWidth = 40, kGachaSpotDepth = 9;
constexpr Footing kGachaSpot = Footing::line(kGacha, kGachaSpotX, kGachaSpotHalfWidth);

// The main street's pavement, from the shop fronts down to the kerb. The street is laid from its
// bottom edge, so her feet fall 44 points lower in it on a 480-point screen than on a 568 one:
// the pavement holds both, her own ground shadow shows where she stands.
constexpr double kStreetFronts = 405;
constexpr double kStreetKerb = 560;
constexpr Footing kStreet = Footing::openFloor(kStreetFronts, kStreetKerb);

// The covers' 320 × 480 backdrops: she stands 60 under the photo's middle at 1.4, her soles at its
// lower edge, on a spot of floor there; cover 2 (1.8, 120 under) shows her from the knees up over
// the sand.
constexpr double kPhotoMiddle = 240;
constexpr double kCover = feet(kPhotoMiddle, 60, 1.4);
constexpr double kCoverSpotX = 160, kCoverSpotHalfWidth = 90, kCoverSpotDepth = 18;
constexpr Footing kCoverSpot = Footing::line(kCover, kCoverSpotX, kCoverSpotHalfWidth);
constexpr double kBeachSand = 360;
constexpr Footing kBeachCover = Footing::openFloor(kBeachSand);

}  // namespace footing

}  // namespace uiart
