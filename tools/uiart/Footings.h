#pragma once
// Where the avatars stand in the backgrounds that show them, so that the art can put what they
// stand on under their soles: a floor edge, a podium's or a rug's top, or a stretch of open floor
// where she stands nearer over her own ground shadow. Heights are points from the picture's top,
// y down. tests/avatarfit/FloorContactTest.cpp holds them against the screens' real placements
// and the shipped skeletons at every frame size the game supports.
#include <limits>

namespace uiart {

// The stretch of floor the soles stand on, from its far (upper) edge to its near (lower) one. A
// line (an edge, or the middle of a podium's or rug's top) has both at the same height; a close
// view, which may lose the legs below the screen, has no near edge.
struct Footing {
    double back, front;
    static constexpr Footing line(double y) { return {y, y}; }
    static constexpr Footing openFloor(double back, double front = std::numeric_limits<double>::infinity()) {
        return {back, front};
    }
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

// The boutiques (shop_1, shop_2) and the lounge (bar_bg, the club, the wardrobe and shop 0): a
// podium whose top holds the shop's entry and far view, and the close view on the floor in front.
constexpr double kPodiumTopMiddle = (kShopEntry + kFarView) / 2;
constexpr double kPodiumTopDepth = 18;  // half the top's height in perspective
constexpr double kPodiumRise = 54;      // its side, below the top's middle
constexpr double kPodiumFoot = kPodiumTopMiddle + kPodiumRise + kPodiumTopDepth;
constexpr Footing kPodiumEntry = Footing::line(kShopEntry);
constexpr Footing kPodiumFarView = Footing::line(kFarView);
constexpr Footing kPodiumWardrobe = Footing::line(kWardrobe);
constexpr Footing kShopCloseView = Footing::openFloor(kPodiumFoot);

// The home (home_bg, 400 wide): a rug in the middle of the room for the far view, her and him; the
// close view on the boards in front of it.
constexpr double kHomeRugDepth = 20;
constexpr Footing kHomeFarView = Footing::line(kFarView);
constexpr Footing kHomeCloseView = Footing::openFloor(kFarView + kHomeRugDepth);

// The job centre: a round mat before the reception desk.
constexpr Footing kJobCentre = Footing::line(kFarView);

// The gacha's stage: a spotlit disc beside the machine.
constexpr Footing kGachaStage = Footing::line(kGacha);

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
constexpr Footing kCoverSpot = Footing::line(kCover);
constexpr double kBeachSand = 360;
constexpr Footing kBeachCover = Footing::openFloor(kBeachSand);

}  // namespace footing

}  // namespace uiart
