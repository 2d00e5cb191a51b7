/*
 * Builds the fixed animation lists of the female and the male figure. Small helpers make one
 * bone's track from rotation and translation keys, idleBreath makes a complete breathing clip from
 * them, and the two public functions gather the clips into a list returned by value. Each track
 * starts from zero at time 0, so each clip sets out from the setup pose. Some names, such as
 * "pose_1" and "flirt_finish", occur in both lists with different timing or motion, so a clip is
 * identified by figure and name together.
 */
#include "tools/art/avatar/Animation.h"

#include <initializer_list>

namespace avatar {

namespace {

// A pose held from `at` to `until` after easing in from the setup pose at time 0.
BoneTrack hold(const char* bone, double angle, double at, double until) {
    // The last two keys share one angle, which is what freezes the pose. hold("left_arm", 72, 0.6,
    // 3) gives 0 at time 0, 72 at 0.6 and still 72 at 3. Times must ascend, so `at` has to come
    // before `until`. There are no translation keys; a bone that also shifts needs its track
    // written out.
    return {bone, {{0, 0}, {at, angle}, {until, angle}}, {}};
}

// For tracks that keep moving. Keys are passed on as written, neither sorted nor completed, so the
// caller lists them in ascending time and includes the one at 0.
BoneTrack keys(const char* bone, std::initializer_list<RotateKey> rotate,
               std::initializer_list<TranslateKey> translate = {}) {
    return {bone, rotate, translate};
}

// Limbs point down, so a positive angle swings a left-side limb towards the body and a right-side
// limb away from it.
Animation idleBreath(const char* name, double length) {
    // The breath peaks halfway: a length of 3 puts the middle keys at 1.5, one of 2.5 at 1.25.
    double h = length / 2;
    // Each track returns to zero at `length`, so the clip ends where it began and can repeat
    // without a jump. Left and right limbs get opposite signs to move as mirror images. The hip
    // keeps its angle and only sinks by 2 at the middle.
    return {
        name,
        {keys("chest", {{0, 0}, {h, 1.5}, {length, 0}}), keys("head", {{0, 0}, {h, -2.5}, {length, 0}}),
         keys("left_shoulder", {{0, 0}, {h, -3}, {length, 0}}), keys("right_shoulder", {{0, 0}, {h, 3}, {length, 0}}),
         keys("left_arm", {{0, 0}, {h, 4}, {length, 0}}), keys("right_arm", {{0, 0}, {h, -4}, {length, 0}}),
         keys("hip", {{0, 0}, {length, 0}}, {{0, 0, 0}, {h, 0, -2}, {length, 0, 0}})}};
}

}  // namespace

// The two held poses end in their pose, not back at the setup pose. Their hip tracks are spelled
// out because they turn and shift at once, with the same key times as the holds around them. In
// "lucky_draw" the root rises 36 at 0.25, lands at 0.5, rises 24 at 0.75 and lands at 1.0; the leg
// keys use those same times, so a change to the hop has to be made in both.
std::vector<Animation> femaleAnimations() {
    std::vector<Animation> list;
    // Three time units, the same length as the two held poses that follow.
    list.push_back(idleBreath("pose_1", 3.0));
    // Hand on the hip, weight on one leg.
    list.push_back({"pose_2-copy",
                    {hold("left_shoulder", -36, 0.6, 3),
                     hold("left_arm", 72, 0.6, 3),
                     hold("left_hand", 24, 0.6, 3),
                     hold("right_shoulder", 6, 0.6, 3),
                     hold("chest", -3, 0.6, 3),
                     hold("head", 7, 0.6, 3),
                     {"hip", {{0, 0}, {0.6, 3}, {3, 3}}, {{0, 0, 0}, {0.6, -7, 0}, {3, -7, 0}}},
                     hold("left_upper_leg", -3, 0.6, 3),
                     hold("right_upper_leg", -5, 0.6, 3),
                     hold("right_lower_leg", 4, 0.6, 3)}});
    // A hand up at the hair, head tilted the other way.
    list.push_back({"pose_3-copy",
                    {hold("right_shoulder", 145, 0.7, 3),
                     hold("right_arm", 75, 0.7, 3),
                     hold("right_hand", 20, 0.7, 3),
                     hold("left_shoulder", -8, 0.7, 3),
                     hold("chest", 3, 0.7, 3),
                     hold("head", -8, 0.7, 3),
                     {"hip", {{0, 0}, {0.7, -3}, {3, -3}}, {{0, 0, 0}, {0.7, 7, 0}, {3, 7, 0}}},
                     hold("left_upper_leg", 5, 0.7, 3),
                     hold("left_lower_leg", -4, 0.7, 3)}});
    // Both arms thrown up for a win, with a hop.
    list.push_back(
        {"lucky_draw",
         {keys("left_shoulder", {{0, 0}, {0.3, -150}, {0.6, -140}, {0.9, -155}, {1.5, -150}}),
          keys("right_shoulder", {{0, 0}, {0.3, 150}, {0.6, 140}, {0.9, 155}, {1.5, 150}}),
          keys("left_arm", {{0, 0}, {0.3, -20}, {1.5, -20}}), keys("right_arm", {{0, 0}, {0.3, 20}, {1.5, 20}}),
          keys("head", {{0, 0}, {0.3, 5}, {0.6, -5}, {0.9, 5}, {1.5, 0}}),
          keys("root", {{0, 0}, {1.5, 0}}, {{0, 0, 0}, {0.25, 0, 36}, {0.5, 0, 0}, {0.75, 0, 24}, {1.0, 0, 0}}),
          keys("left_upper_leg", {{0, 0}, {0.25, -7}, {0.5, 0}, {0.75, -5}, {1.0, 0}}),
          keys("right_upper_leg", {{0, 0}, {0.25, 7}, {0.5, 0}, {0.75, 5}, {1.0, 0}}),
          keys("left_lower_leg", {{0, 0}, {0.25, 10}, {0.5, 0}, {0.75, 7}, {1.0, 0}}),
          keys("right_lower_leg", {{0, 0}, {0.25, -10}, {0.5, 0}, {0.75, -7}, {1.0, 0}})}});
    // Blow a kiss: the hand comes to the lips, then opens out towards the boy.
    list.push_back({"flirt",
                    {keys("right_shoulder", {{0, 0}, {0.5, 40}, {1.0, 40}, {1.4, 105}, {2.2, 100}}),
                     keys("right_arm", {{0, 0}, {0.5, 150}, {1.0, 150}, {1.4, 20}, {2.2, 25}}),
                     keys("right_hand", {{0, 0}, {0.5, 30}, {1.4, -10}, {2.2, -10}}),
                     keys("head", {{0, 0}, {0.5, -6}, {1.0, -8}, {1.4, 6}, {2.2, 6}}),
                     keys("chest", {{0, 0}, {0.5, -3}, {1.4, 4}, {2.2, 4}}),
                     keys("hip", {{0, 0}, {2.2, 0}}, {{0, 0, 0}, {0.5, 5, 0}, {1.4, -6, 0}, {2.2, -6, 0}}),
                     keys("left_upper_leg", {{0, 0}, {1.4, -4}, {2.2, -4}}),
                     keys("left_lower_leg", {{0, 0}, {1.4, 10}, {2.2, 10}})}});
    // Delighted: hands clasped at the chest, a bounce on the toes.
    list.push_back(
        {"flirt_finish",
         {keys("left_shoulder", {{0, 0}, {0.35, 28}, {1.6, 28}}),
          keys("right_shoulder", {{0, 0}, {0.35, -28}, {1.6, -28}}),
          keys("left_arm", {{0, 0}, {0.35, 125}, {1.6, 125}}), keys("right_arm", {{0, 0}, {0.35, -125}, {1.6, -125}}),
          keys("head", {{0, 0}, {0.35, 8}, {0.8, -8}, {1.2, 8}, {1.6, 0}}),
          keys("chest", {{0, 0}, {0.35, 3}, {0.8, -3}, {1.2, 3}, {1.6, 0}}),
          keys("root", {{0, 0}, {1.6, 0}}, {{0, 0, 0}, {0.4, 0, 14}, {0.7, 0, 0}, {1.0, 0, 14}, {1.3, 0, 0}})}});
    return list;
}

// The held poses end at 2.5, matching this figure's breath. The wave in "flirt_finish" comes from
// the right arm alone, swinging between 60 and 25 from 0.6 to 1.5 while the shoulder stays at 120.
// In "flirt_finish_2" the hop peaks at 22 and is over by 0.8, but the arms stay open until 1.8.
std::vector<Animation> maleAnimations() {
    std::vector<Animation> list;
    // A shorter breath than the female figure's 3.0, so the two drift out of step if started
    // together and repeated.
    list.push_back(idleBreath("pose_1", 2.5));
    // Weight on one leg, arms loose.
    list.push_back({"pose_2",
                    {hold("left_shoulder", -10, 0.5, 2.5),
                     hold("left_arm", 16, 0.5, 2.5),
                     hold("right_shoulder", 6, 0.5, 2.5),
                     hold("right_arm", -10, 0.5, 2.5),
                     hold("head", 4, 0.5, 2.5),
                     hold("chest", -2, 0.5, 2.5),
                     {"hip", {{0, 0}, {0.5, 2}, {2.5, 2}}, {{0, 0, 0}, {0.5, -5, 0}, {2.5, -5, 0}}},
                     hold("right_upper_leg", -4, 0.5, 2.5)}});
    // A hand behind the head, relaxed.
    list.push_back({"pose_3",
                    {hold("right_shoulder", 150, 0.6, 2.5),
                     hold("right_arm", 95, 0.6, 2.5),
                     hold("head", -6, 0.6, 2.5),
                     hold("chest", 2, 0.6, 2.5),
                     hold("left_shoulder", -5, 0.6, 2.5),
                     {"hip", {{0, 0}, {0.6, -2}, {2.5, -2}}, {{0, 0, 0}, {0.6, 5, 0}, {2.5, 5, 0}}}}});
    // A wave.
    list.push_back({"flirt_finish",
                    {keys("right_shoulder", {{0, 0}, {0.3, 120}, {2.0, 120}}),
                     keys("right_arm", {{0, 0}, {0.3, 30}, {0.6, 60}, {0.9, 25}, {1.2, 60}, {1.5, 25}, {2.0, 30}}),
                     keys("head", {{0, 0}, {0.4, -6}, {2.0, -6}}), keys("chest", {{0, 0}, {0.4, 2}, {2.0, 2}})}});
    // Arms open wide and a little hop.
    list.push_back(
        {"flirt_finish_2",
         {keys("left_shoulder", {{0, 0}, {0.4, -70}, {1.8, -70}}),
          keys("right_shoulder", {{0, 0}, {0.4, 70}, {1.8, 70}}), keys("left_arm", {{0, 0}, {0.4, -20}, {1.8, -20}}),
          keys("right_arm", {{0, 0}, {0.4, 20}, {1.8, 20}}), keys("head", {{0, 0}, {0.4, 6}, {0.9, -4}, {1.8, 0}}),
          keys("root", {{0, 0}, {1.8, 0}}, {{0, 0, 0}, {0.45, 0, 22}, {0.8, 0, 0}})}});
    return list;
}

}  // namespace avatar
