/*
 * Checks curves on their own and then timelines applied directly to the fixture skeleton, with no
 * AnimationState in between. Animation::apply takes a time and a loop flag and writes the pose for
 * that moment, so the tests can jump to any time and compare with values worked out from the
 * fixture's keys. Bone rotations and translations come out as the setup value plus the timeline's
 * value.
 */
#include "tests/skeleton/SkeletonFixture.h"

#include "engine/skeleton/Curve.h"

using namespace qe;

namespace {

using AnimationTest = SkeletonFixture;

TEST(Curve, LinearSteppedAndBezier) {
    Curve linear;
    Curve stepped;
    stepped.type = Curve::Stepped;
    EXPECT_FLOAT_EQ(linear.apply(0.3f), 0.3f);
    // A stepped curve stays at 0 until the very end of the interval, where it reaches 1.
    EXPECT_FLOAT_EQ(stepped.apply(0.99f), 0);
    EXPECT_FLOAT_EQ(stepped.apply(1), 1);

    // Control points on the diagonal give a straight line; an S curve is slow at both ends.
    Curve straight = Curve::bezier(1 / 3.f, 1 / 3.f, 2 / 3.f, 2 / 3.f);
    Curve easeInOut = Curve::bezier(0.25f, 0, 0.75f, 1);
    for (float t : {0.f, 0.1f, 0.5f, 0.8f, 1.f}) EXPECT_NEAR(straight.apply(t), t, 1e-5) << t;
    EXPECT_NEAR(easeInOut.apply(0), 0, 1e-5);
    EXPECT_NEAR(easeInOut.apply(1), 1, 1e-5);
    EXPECT_NEAR(easeInOut.apply(0.5f), 0.5f, 1e-5);
    // The curve value at 0.2 is about 0.13, and by symmetry about 0.87 at 0.8.
    EXPECT_LT(easeInOut.apply(0.2f), 0.15f);
    EXPECT_GT(easeInOut.apply(0.8f), 0.85f);
}

TEST_F(AnimationTest, BoneTimelinesInterpolateHoldAndLoop) {
    const Animation* turn = data_->findAnimation("turn");
    struct Case {
        float time;
        bool loop;
        float rotation, x, scaleX;
    };
    const Case cases[] = {
        {0, false, 90, 10, 1},
        {0.5f, false, 135, 10, 1.5f},  // the translation is stepped: it holds until the next key
        {1, false, 180, 14, 2},
        {5, false, 180, 14, 3},       // held after the last key
        {2.5f, true, 135, 10, 1.5f},  // wrapped into the duration
    };
    for (const Case& c : cases) {
        // Each case starts from the setup pose, so a value left by the case before cannot pass for
        // a result.
        skeleton_->setBonesToSetupPose();
        turn->apply(*skeleton_, c.time, c.loop);
        EXPECT_NEAR(bone("body").rotation, c.rotation, 1e-4) << c.time;
        EXPECT_NEAR(bone("body").x, c.x, 1e-4) << c.time;
        EXPECT_NEAR(bone("body").scaleX, c.scaleX, 1e-4) << c.time;
    }
    // From the last case, 0.5 s into the loop: scaleY runs from 1 to 0.5 over 2 s, so a quarter of
    // the way is 1 - 0.125 = 0.875.
    EXPECT_NEAR(bone("body").scaleY, 0.875f, 1e-4);
}

TEST_F(AnimationTest, RotationTakesTheShortWayAndCurvesEase) {
    // From 170 to -170 the short way is +20 degrees, not -340: halfway is 180 and a quarter is
    // 175. The pose is not reset between these calls, so apply must replace the angle rather than
    // add to it.
    data_->findAnimation("wrap")->apply(*skeleton_, 0.5f, false);
    EXPECT_NEAR(wrapDegrees(bone("arm").rotation), 180, 1e-3);
    data_->findAnimation("wrap")->apply(*skeleton_, 0.25f, false);
    EXPECT_NEAR(bone("arm").rotation, 175, 1e-3);

    data_->findAnimation("ease")->apply(*skeleton_, 0.5f, false);
    EXPECT_NEAR(bone("arm").rotation, 50, 1e-3);
    // The curve gives about 0.13 at 0.2, so the arm is near 13 degrees where a straight line would
    // give 20.
    data_->findAnimation("ease")->apply(*skeleton_, 0.2f, false);
    EXPECT_LT(bone("arm").rotation, 15);
}

TEST_F(AnimationTest, SlotAndDrawOrderTimelines) {
    const Animation* dress = data_->findAnimation("dress");
    // Joins the slot names in drawing order, back to front as the list has them; the setup order
    // reads "ASB".
    auto order = [&] {
        std::string names;
        for (const Slot* s : skeleton_->getDrawOrder()) names += s->getData().name;
        return names;
    };
    dress->apply(*skeleton_, 0.25f, false);  // before the first keys: untouched
    EXPECT_EQ(attachmentOf("A"), "a:a");
    EXPECT_EQ(order(), "ASB");
    // Color B fades from opaque white at 0 s to all zero at 1 s, so 0.25 s leaves 0.75 in each
    // channel.
    EXPECT_NEAR(slot("B").color.r, 0.75f, 1e-5);

    dress->apply(*skeleton_, 0.5f, false);
    EXPECT_EQ(attachmentOf("A"), "r:r");
    // Slot A moves two places later, from index 0 to 2, and the other two close up.
    EXPECT_EQ(order(), "SBA");
    EXPECT_NEAR(slot("B").color.a, 0.5f, 1e-5);

    dress->apply(*skeleton_, 1, false);
    EXPECT_EQ(attachmentOf("A"), "");
    // The draw order key at 1 s has no offsets, which brings back the setup order.
    EXPECT_EQ(order(), "ASB");
    EXPECT_NEAR(slot("B").color.g, 0, 1e-5);

    // Faded-out animations leave slots alone.
    skeleton_->setSlotsToSetupPose();
    // The reset gives slot A its attachment back; with the last argument true, the key at 1 s must
    // not remove it again.
    dress->apply(*skeleton_, 1, false, true);
    EXPECT_EQ(attachmentOf("A"), "a:a");
}

}  // namespace
