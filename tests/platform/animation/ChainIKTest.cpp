/*
 * Checks that the constraint turns a chain of bones so that its tip meets a target, without
 * stretching them. Some tests call Solve directly on a resting arm, where nothing animates the
 * joints between two calls. The others run whole frames and leave the calls to the runtime, one of
 * them with an animator moving the same shoulder.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/ChainIKConstraint.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// A shoulder at (0, 1, 0) with an upper arm and forearm of 1 each, slightly bent.
class ArmFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        body = &runtime.CreateObject("body");
        shoulder = &runtime.CreateObject("shoulder", &body->transform());
        shoulder->transform().SetLocalPosition({0, 1, 0});
        elbow = &runtime.CreateObject("elbow", &shoulder->transform());
        elbow->transform().SetLocalPosition({0, -1, 0});
        // With a bend of 20 degrees the two bones of length 1 span 2 * cos(10 degrees), about
        // 1.97, so the arm starts almost straight.
        elbow->transform().SetLocalRotation(AngleAxis(20, vec3::right));
        hand = &runtime.CreateObject("hand", &elbow->transform());
        hand->transform().SetLocalPosition({0, -1, 0});
        // The goal has no parent, so turning the arm doesn't carry the target along.
        goal = &runtime.CreateObject("goal");
        ik = &body->AddComponent<ChainIKConstraint>();
        ik->root = *shoulder;
        ik->mid = *elbow;
        ik->tip = *hand;
        ik->target = *goal;
    }
    Vec3 Tip() const { return hand->transform().Position(); }

    Runtime runtime;
    GameObject* body = nullptr;
    GameObject* shoulder = nullptr;
    GameObject* elbow = nullptr;
    GameObject* hand = nullptr;
    GameObject* goal = nullptr;
    ChainIKConstraint* ik = nullptr;
};

TEST_F(ArmFixture, ReachesReachableTargetsAndKeepsBoneLengths) {
    // Measured from the shoulder these lie about 1.28, 1.5, 1.16 and 1.54 away, inside the full
    // reach of 2.
    const Vec3 targets[] = {
        {0.8f, 0.2f, 0.6f}, {0, 1, 1.5f}, {-1, 1.5f, 0.3f}, {0.3f, -0.5f, 0.2f}};
    for (Vec3 t : targets) {
        goal->transform().SetPosition(t);
        ik->Solve();
        EXPECT_LT(Distance(Tip(), t), 1e-3f) << "target " << t.x << ", " << t.y << ", " << t.z;
        EXPECT_NEAR(Distance(shoulder->transform().Position(), elbow->transform().Position()), 1,
                    1e-4f);
        EXPECT_NEAR(Distance(elbow->transform().Position(), Tip()), 1, 1e-4f);
    }
    // Out of reach: the arm points straight at the target.
    goal->transform().SetPosition({5, 1, 0});
    // The target is 5 away along x and the arm spans 2, so the tip should stop at (2, 1, 0).
    ik->Solve();
    EXPECT_LT(Distance(Tip(), {2, 1, 0}), 1e-2f);
}

TEST_F(ArmFixture, WeightBlendsBetweenAnimationAndTargetWithoutCreeping) {
    const Vec3 rest = Tip();
    const Vec3 target{0.8f, 0.2f, 0.6f};
    goal->transform().SetPosition(target);

    ik->SetWeight(0.0f);
    ik->Solve();
    EXPECT_LT(Distance(Tip(), rest), 1e-5f) << "weight 0 leaves the animated pose";

    ik->SetWeight(0.5f);
    ik->Solve();
    const Vec3 half = Tip();
    EXPECT_GT(Distance(half, rest), 0.1f);
    EXPECT_GT(Distance(half, target), 0.1f);
    for (int i = 0; i < 5; ++i) {
        // Were each solve to start from the last result, a weight of 0.5 would halve the remaining
        // way each time: half, three quarters, seven eighths. The blend must therefore start from
        // the animated pose.
        ik->Solve();  // nothing animated the arm in between: same input, same output
    }
    EXPECT_LT(Distance(Tip(), half), 1e-5f) << "a partial weight must not creep to the target";

    ik->SetWeight(1.0f);
    ik->Solve();
    EXPECT_LT(Distance(Tip(), target), 1e-3f);
}

TEST_F(ArmFixture, RunsAfterTheAnimatorEachFrame) {
    // The animator swings the shoulder; IK still lands on the goal in the same frame.
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "arm";
    controller->clips.push_back(
        AnimationClip::Looping("swing", 1)
            .AddRotation("shoulder", {0, 0, 1}, AnimationCurve::Linear(0, -30, 1, 30)));
    controller->states = {{0, "swing"}};
    // The animator joins the body after the constraint did, so the order in which they were added
    // can't be what makes the constraint run last.
    ASSERT_TRUE(body->AddComponent<Animator>().SetController(controller));
    const Vec3 target{0.5f, 0.3f, 0.9f};
    goal->transform().SetPosition(target);
    runtime.RunFrames(3);
    EXPECT_LT(Distance(Tip(), target), 1e-3f);
}

TEST(ChainIKTest, TwoBoneChainAimsTheRootAtTheTarget) {
    Runtime runtime;
    GameObject& neck = runtime.CreateObject("neck");
    GameObject& nose = runtime.CreateObject("nose", &neck.transform());
    nose.transform().SetLocalPosition({0, 0, 0.3f});
    GameObject& goal = runtime.CreateObject("goal");
    goal.transform().SetPosition({3, 0, 3});
    auto& look = neck.AddComponent<ChainIKConstraint>();
    look.root = neck;
    // With no mid set, the chain is a single bone of 0.3, far short of a goal about 4.2 away, so
    // the test compares directions instead of positions. A dot product above 0.9999 allows an
    // error of about 0.8 degrees.
    look.tip = nose;
    look.target = goal;
    runtime.RunFrames(1);
    const Vec3 forward = Normalized(nose.transform().Position() - neck.transform().Position());
    EXPECT_GT(Dot(forward, Normalized(Vec3(1, 0, 1))), 0.9999f);
}

}  // namespace
}  // namespace gw
