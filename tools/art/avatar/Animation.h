#pragma once
// Keyframed bone animations of the avatars, in the skeleton format's terms: rotations in degrees
// added to the setup rotation, translations in figure units added to the setup position.
#include <string>
#include <vector>

namespace avatar {

struct RotateKey {
    double time, angle;
};
struct TranslateKey {
    double time, x, y;
};

struct BoneTrack {
    std::string bone;
    std::vector<RotateKey> rotate;
    std::vector<TranslateKey> translate;
};

struct Animation {
    std::string name;
    std::vector<BoneTrack> tracks;
};

// "pose_1", "pose_2-copy", "pose_3-copy", "lucky_draw", "flirt", "flirt_finish".
std::vector<Animation> femaleAnimations();
// "pose_1", "pose_2", "pose_3", "flirt_finish", "flirt_finish_2".
std::vector<Animation> maleAnimations();

}  // namespace avatar
