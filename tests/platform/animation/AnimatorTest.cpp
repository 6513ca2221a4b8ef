/*
 * Tests how an animator turns state numbers and triggers into clips, events and bone poses. The
 * early tests feed Advance exact frame lengths and compare the events heard with the frames they
 * fell in. The later ones run two equal rigs side by side, one posing at once and one waiting
 * until its pose is asked for, and require identical bones after each write. A new state or
 * trigger takes effect at the next advance, so the tests set these first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Event times are fractions of the clip while curve times are seconds: in the 0.5 s strike, Attack
// at 0.5 falls at 0.25 s, when the arm has turned 45 of its 90 degrees. The flags on die mark a
// state that cuts a running strike short and takes no triggers, as the death test shows.
std::shared_ptr<AnimatorController> MobController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "mob";
    c->clips.push_back(AnimationClip::Looping("idle", 1.0f));
    c->clips.push_back(
        AnimationClip::Looping("walk", 1.0f).AddEvent(0.1f, "StepL").AddEvent(0.6f, "StepR"));
    c->clips.push_back(
        AnimationClip::Once("strike", 0.5f)
            .AddEvent(0.5f, "Attack")
            .AddRotation("arm", vec3::right, AnimationCurve::Linear(0, 0, 0.5f, 90)));
    c->clips.push_back(AnimationClip::Once("die", 1.0f).AddEvent(1.0f, "Gone"));
    c->states = {{0, "idle"}, {1, "walk"}, {2, "die", true, false}};
    c->triggers = {{"Attack", "strike"}};
    return c;
}

class AnimatorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& mob = runtime.CreateObject("mob");
        arm = &runtime.CreateObject("arm", &mob.transform());
        animator = &mob.AddComponent<Animator>();
        ASSERT_TRUE(animator->SetController(MobController()));
        for (const char* name : {"StepL", "StepR", "Attack", "Gone"}) {
            // The lambda keeps just the pointer, which stays valid because the names are string
            // literals.
            animator->AddEventHandler(name, mob, [this, name] { heard.push_back(name); });
        }
    }
    // Advances frame by frame; returns the events heard, each tagged with its frame number.
    std::vector<std::string> Run(const std::vector<float>& frames) {
        std::vector<std::string> out;
        for (size_t i = 0; i < frames.size(); ++i) {
            // Cleared before each step, so an event is tagged with the frame that fired it. The
            // numbers restart at 0 with each call.
            heard.clear();
            animator->Advance(frames[i]);
            for (const std::string& e : heard) {
                out.push_back(std::to_string(i) + ":" + e);
            }
        }
        return out;
    }

    Runtime runtime;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AnimatorFixture, EventsFireOnceAtTheFrameThatCrossesThem) {
    using V = std::vector<std::string>;
    struct Case {
        const char* title;
        std::vector<float> frames;
        V expected;
    };
    // The walk lasts 1 s, so StepL falls at 0.1 and StepR at 0.6. The small steps reach 0.05, 0.1,
    // 0.15, 0.45, 0.65 and 0.75, which crosses them in frames 1 and 4. In the big-frame case 3.3 s
    // covers several loops yet fires each event once, 3.5 crosses nothing and 3.65 crosses StepR.
    const Case cases[] = {
        {"small steps", {0.05f, 0.05f, 0.05f, 0.3f, 0.2f, 0.1f}, {"1:StepL", "4:StepR"}},
        {"a frame that spans the loop wrap", {0.65f, 0.5f}, {"0:StepL", "0:StepR", "1:StepL"}},
        {"one big frame over several loops fires each event once",
         {3.3f, 0.2f, 0.15f},
         {"0:StepL", "0:StepR", "2:StepR"}},
        {"exactly on the event time counts, once", {0.1f, 0.05f}, {"0:StepL"}},
    };
    for (const Case& c : cases) {
        // Goes back to the start of the default clip, so no case inherits the walk time of the one
        // before.
        animator->Rebind();
        animator->SetInteger("AnimState", 1);
        Run({0.0f});  // the state change takes effect, walk starts at 0
        ASSERT_EQ(animator->CurrentClipName(), "walk");
        EXPECT_EQ(Run(c.frames), c.expected) << c.title;
    }
}

TEST_F(AnimatorFixture, TriggerClipFiresItsHitFrameThenReturnsToTheState) {
    animator->SetInteger("AnimState", 1);
    animator->SetTrigger("Attack");
    // Frame 0 starts the strike; its hit frame (half way, 0.25 s) lands in frame 1; frame 3
    // reaches the end and walk starts again from 0.
    const auto events = Run({0.1f, 0.2f, 0.1f, 0.2f, 0.1f});
    // The strike reaches 0.1, 0.3, 0.4 and 0.6 s. The 0.1 s past its end isn't handed on to the
    // walk, or StepL would already sound in frame 3.
    EXPECT_EQ(events, (std::vector<std::string>{"1:Attack", "4:StepL"}))
        << "the strike hits once, then walk resumes from its start";
    EXPECT_EQ(animator->CurrentClipName(), "walk");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Attack")));

    // The strike clip turned the arm; leaving it puts the arm back at rest.
    animator->SetTrigger("Attack");
    Run({0.25f});
    EXPECT_NEAR(glm::degrees(glm::angle(arm->transform().LocalRotation())), 45.0f, 0.01f);
    // The first step takes the strike to 0.55 s, past its end. The walk has no track for the arm,
    // so leaving the strike has to put the rest rotation back.
    Run({0.3f, 0.01f});
    EXPECT_NEAR(glm::degrees(glm::angle(arm->transform().LocalRotation())), 0.0f, 0.01f);
}

TEST_F(AnimatorFixture, DeathCutsTheStrikeShortAndIgnoresTriggers) {
    animator->SetTrigger("Attack");
    Run({0.1f});
    ASSERT_EQ(animator->CurrentClipName(), "strike");
    animator->SetInteger("AnimState", 2);
    animator->SetTrigger("Attack");
    // Death reaches 0.3, 0.7 and 1.1 s and then stays at its end, so Gone at 1.0 sounds in frame 2
    // alone. The strike had reached 0.1 s and would have hit in frame 0 had it gone on.
    EXPECT_EQ(Run({0.3f, 0.4f, 0.4f, 0.4f}), (std::vector<std::string>{"2:Gone"}))
        << "no strike lands after death; the death clip ends once";
    EXPECT_EQ(animator->CurrentClipName(), "die");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f) << "a non-looping state clip holds";
}

TEST_F(AnimatorFixture, DrivenByGameTimeInOnFrame) {
    animator->SetInteger(Animator::StringToHash("AnimState"), 1);
    // Ten frames of 0.02 s at this speed advance the walk by 0.4 s, which is also 0.4 of its
    // length.
    animator->speed = 2.0f;
    runtime.clock().targetFrameRate = 50;  // 0.02 s frames
    runtime.RunFrames(10);
    EXPECT_EQ(animator->CurrentClipName(), "walk");
    // The first frame switches to walk and plays it; ten frames at double speed.
    EXPECT_NEAR(animator->NormalizedTime(), 10 * 0.02f * 2.0f, 1e-4f);
}

TEST(AnimatorControllerTest, BrokenControllerIsRefusedWithAMessage) {
    Runtime runtime;
    auto& animator = runtime.CreateObject("boss").AddComponent<Animator>();
    struct Case {
        void (*breakIt)(AnimatorController&);
        const char* message;
    };
    const Case cases[] = {
        {[](AnimatorController& c) { c.states[1].clip = "walc"; }, "state 1 names clip 'walc'"},
        {[](AnimatorController& c) { c.clips[2].events[0].normalizedTime = 1.5f; },
         "clip 'strike' event 'Attack' is at 1.5"},
        {[](AnimatorController& c) { c.clips[0].length = 0; }, "clip 'idle' has length 0"},
        {[](AnimatorController& c) { c.triggers[0].clip = "hit"; },
         "trigger 'Attack' names clip 'hit'"},
    };
    for (const Case& c : cases) {
        // Each case breaks a fresh controller, so one edit can't mask the message of the next.
        auto controller = MobController();
        c.breakIt(*controller);
        LogCapture capture;
        EXPECT_FALSE(animator.SetController(controller));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message)) << c.message;
        // The object is called boss, so the name in the message comes from the controller.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "animator 'mob'"));
    }
}

// Several bones moved by overlapping clips: a rotation the strike also turns, offsets the
// walk and death write, a bone only idle moves; a one-shot state clip that holds.
std::shared_ptr<AnimatorController> RigController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "rig";
    // The swing ends at 0.4 s and a curve holds its last value, so idle keeps the head and tail at
    // 20 degrees for the second half of its 0.8 s.
    const AnimationCurve swing = AnimationCurve::Linear(0, -20, 0.4f, 20);
    c->clips.push_back(AnimationClip::Looping("idle", 0.8f)
                           .AddRotation("head", vec3::up, swing)
                           .AddRotation("tail", vec3::right, swing));
    // The empty x curve evaluates to 0, so the walk moves the pivot in y and z alone.
    c->clips.push_back(AnimationClip::Looping("walk", 0.5f)
                           .AddRotation("head", vec3::right, swing)
                           .AddOffset("pivot", AnimationCurve(),
                                      AnimationCurve::Linear(0, 0, 0.5f, 0.3f),
                                      AnimationCurve::Linear(0, 0.1f, 0.25f, -0.1f)));
    c->clips.push_back(AnimationClip::Once("strike", 0.3f)
                           .AddEvent(0.5f, "Attack")
                           .AddRotation("head", {0, 0, 1}, AnimationCurve::Linear(0, 0, 0.3f, 70)));
    c->clips.push_back(
        AnimationClip::Once("die", 0.6f)
            .AddRotation("pivot", vec3::right, AnimationCurve::Linear(0, 0, 0.5f, 90))
            .AddOffset("pivot", AnimationCurve(), AnimationCurve::Linear(0, 0, 0.6f, -0.4f),
                       AnimationCurve()));
    c->states = {{0, "idle"}, {1, "walk"}, {2, "die", true, false}};
    c->triggers = {{"Attack", "strike"}};
    return c;
}

// Points at objects that belong to the runtime, so a rig mustn't be used after it. The pivot comes
// first in bones, which the last test relies on.
struct Rig {
    GameObject* root;
    std::vector<GameObject*> bones;
    Animator* animator;
};

Rig MakeRig(Runtime& runtime, bool poseWhenDrawn) {
    Rig rig;
    rig.root = &runtime.CreateObject("mob");
    GameObject& pivot = runtime.CreateObject("pivot", &rig.root->transform());
    pivot.transform().SetLocalPosition({0, 0.5f, 0});
    GameObject& head = runtime.CreateObject("head", &pivot.transform());
    head.transform().SetLocalPosition({0, 1, 0.1f});
    head.transform().SetLocalRotation(Euler({0, 30, 0}));
    GameObject& tail = runtime.CreateObject("tail", &pivot.transform());
    rig.bones = {&pivot, &head, &tail};
    rig.animator = &rig.root->AddComponent<Animator>();
    rig.animator->poseWhenDrawn = poseWhenDrawn;
    // EXPECT is used because ASSERT returns without a value, which doesn't compile in a function
    // that returns a Rig.
    EXPECT_TRUE(rig.animator->SetController(RigController()));
    return rig;
}

// Bit for bit: a waiting pose, once written, must leave exactly what posing at once left.
::testing::AssertionResult SamePose(const Rig& eager, const Rig& lazy) {
    for (size_t i = 0; i < eager.bones.size(); ++i) {
        const Transform& a = eager.bones[i]->transform();
        const Transform& b = lazy.bones[i]->transform();
        if (a.LocalPosition() != b.LocalPosition() || a.LocalRotation() != b.LocalRotation() ||
            a.LocalToWorld() != b.LocalToWorld()) {
            return ::testing::AssertionFailure()
                   << "bone '" << eager.bones[i]->Name() << "' differs";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(AnimatorPoseWhenDrawnTest, AWrittenPoseEqualsTheOnePosedAtOnce) {
    // One seeded run of state changes, triggers, restarts, disabling and frames of any
    // length; the waiting pose is written only now and then, so clip switches, a strike's
    // return and restarts of the same clip all fall between two writes.
    Runtime runtime;
    Rig eager = MakeRig(runtime, false);
    Rig lazy = MakeRig(runtime, true);
    uint32_t seed = 12345u;
    const auto next = [&seed](uint32_t n) {
        // The multiplication wraps modulo 2^32, which is well defined for unsigned numbers. The
        // shift below drops the low bits, which repeat with short periods in a generator of this
        // kind.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int checks = 0;
    int deferred = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        // Drawn once per frame and applied to both rigs, so they get the same calls. Of the 20
        // outcomes, 14 change nothing.
        const uint32_t what = next(20);
        for (Rig* rig : {&eager, &lazy}) {
            Animator& a = *rig->animator;
            if (what == 0) {
                a.SetInteger("AnimState", static_cast<int>(frame % 3));
            } else if (what == 1) {
                a.SetInteger("AnimState", 1);
            } else if (what == 2) {
                a.SetTrigger("Attack");
            } else if (what == 3) {
                a.Rebind();  // a pooled model taken again: back to the default clip's start
            } else if (what == 4) {
                rig->root->SetActive(false);
            } else if (what == 5) {
                rig->root->SetActive(true);
            }
        }
        // A draw may come between the game's calls and the animator's frame, too.
        if (next(10) == 0) {
            Animator::ApplyPendingPoses();
            ASSERT_TRUE(SamePose(eager, lazy)) << "before the advance of frame " << frame;
        }
        // About a quarter of the frames have no length. The others go up to 0.399 s, enough to
        // pass the whole 0.3 s strike in one step.
        const float dt = next(4) == 0 ? 0.0f : static_cast<float>(next(400)) * 0.001f;
        for (Rig* rig : {&eager, &lazy}) {
            if (rig->root->ActiveSelf()) {
                rig->animator->Advance(dt);
            }
        }
        EXPECT_FALSE(eager.animator->PosePending());
        deferred += lazy.animator->PosePending() ? 1 : 0;
        if (next(5) == 0) {
            Animator::ApplyPendingPoses();
            EXPECT_FALSE(lazy.animator->PosePending());
            ASSERT_TRUE(SamePose(eager, lazy)) << "after frame " << frame;
            ++checks;
        } else if (!lazy.root->ActiveSelf()) {
            // Nothing flushed the poses on this path, so the deactivation itself must have written
            // a waiting one.
            ASSERT_TRUE(SamePose(eager, lazy))
                << "a disabled animator left its last pose, frame " << frame;
        }
    }
    // One frame in five is checked, about 400 of 2000. These floors leave room for chance but
    // catch a run that compared or deferred too little to prove anything.
    EXPECT_GT(checks, 300);
    EXPECT_GT(deferred, 1000) << "the lazy rig hardly ever deferred its pose";
}

TEST(AnimatorPoseWhenDrawnTest, WaitingPosesAreWrittenOnRequestAndForgottenWithTheirAnimator) {
    Runtime runtime;
    Rig eager = MakeRig(runtime, false);
    Rig lazy = MakeRig(runtime, true);
    Rig gone = MakeRig(runtime, true);
    for (Rig* rig : {&eager, &lazy, &gone}) {
        rig->animator->SetInteger("AnimState", 1);
        rig->animator->Advance(0.2f);
    }
    const Vec3 rest{0, 0.5f, 0};
    // At 0.2 s the walk's y offset is 0.12, so finding the pivot at rest shows that the pose is
    // still waiting.
    EXPECT_EQ(lazy.bones[0]->transform().LocalPosition(), rest) << "posed before it was asked";
    lazy.animator->FlushPose();
    EXPECT_TRUE(SamePose(eager, lazy));
    runtime.Destroy(*gone.root);
    // The zero-length frame lets the destruction take effect without moving the walk on.
    runtime.Frame(0.0);
    Animator::ApplyPendingPoses();  // must not reach the destroyed animator
    EXPECT_FALSE(lazy.animator->PosePending());
}

}  // namespace
}  // namespace gw
