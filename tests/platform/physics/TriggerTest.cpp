/*
 * Plays small scenes of sphere volumes for three physics steps and compares the reports they
 * cause, line by line, with an expected journal. Each table row supplies the volumes, an optional
 * action to run between steps, and the lines it should produce. The recorders in a scene write to
 * one shared journal, so the order of reports across objects is checked as well as their content.
 * A new runtime and world are built for each row, so no overlap carries over into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Writes "step object event other" for every trigger report its object receives.
class Recorder : public Component {
  public:
    // Only a reference is kept, so the journal has to outlive the last report.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        // The report is written before the handler runs, so an enter stays in the journal even if
        // the handler then disables the other volume.
        Note("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    std::function<void(Collider&)> onEnter;

  private:
    void Note(const char* what, const Collider& other) {
        // The step number comes from the world's own counter, which already reads 1 while the
        // first step's reports go out.
        journal_.push_back(std::to_string(PhysicsWorld::Current().Stats().steps) + " " +
                           gameObject().Name() + " " + what + " " + other.gameObject().Name());
    }
    std::vector<std::string>& journal_;
};

// With the default radius two volumes touch when their centres are less than 1.0 apart.
struct Volume {
    const char* name;
    bool trigger;
    Vec3 position;
    int layer = 0;
    float radius = 0.5f;
};

struct Scene {
    // The maps are keyed by volume name and own nothing. A mistyped name in an action would make
    // operator[] insert a null pointer, so names must match the row's volumes.
    std::map<std::string, GameObject*> objects;
    std::map<std::string, SphereCollider*> spheres;
    std::map<std::string, Recorder*> recorders;
    PhysicsWorld* world = nullptr;
};

struct Case {
    const char* title;
    // Order matters: objects are created in this order, and the expected reports follow it.
    std::vector<Volume> volumes;
    // Runs after the given step (1 or 2) of three.
    std::function<void(Scene&, int)> act;
    std::vector<std::string> expected;
    // A flag rather than an action, because the switch has to happen inside the enter report and
    // act only runs between frames.
    bool enterSwitchesOtherOff = false;  // T's handler disables the volume it met
};

TEST(TriggerTest, ReportsFollowOverlapsEnablingAndLayers) {
    // At 0.6 two spheres of radius 0.5 overlap by 0.4; at 10 they are well clear of each other.
    const Vec3 near{0.6f, 0.0f, 0.0f};
    const Vec3 far{10.0f, 0.0f, 0.0f};
    const std::vector<Volume> triggerAndSolid = {{"T", true, vec3::zero}, {"S", false, near}};
    const Case cases[] = {
        {"an overlap enters once, then stays every step; both objects are told",
         triggerAndSolid,
         nullptr,
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T", "2 T stay S", "2 S stay T",
          "3 T stay S", "3 S stay T"}},
        {"moving apart ends the stays",
         triggerAndSolid,
         [&](Scene& s, int step) {
             // The recorder has no handler for leaving, so parting shows only as the absence of
             // further lines.
             if (step == 1) {
                 s.objects["S"]->transform().SetPosition(far);
             }
         },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T"}},
        {"disabling the volume and enabling it again gives a new enter",
         triggerAndSolid,
         [](Scene& s, int step) { s.spheres["S"]->SetEnabled(step == 2); },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T", "3 T enter S", "3 S enter T",
          "3 T stay S", "3 S stay T"}},
        {"off and on again between two steps still starts afresh",
         triggerAndSolid,
         [](Scene& s, int step) {
             // The spheres overlap at each step, yet switching off must forget the pair; otherwise
             // step 2 would report only stays.
             if (step == 1) {
                 s.objects["T"]->SetActive(false);
                 s.objects["T"]->SetActive(true);
             }
         },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T", "2 T enter S", "2 S enter T",
          "2 T stay S", "2 S stay T", "3 T stay S", "3 S stay T"}},
        {"a disabled component hears nothing; the other object still does",
         triggerAndSolid,
         [](Scene& s, int step) {
             // Only the recorder is disabled. T's sphere still takes part in the overlap, which is
             // why S goes on receiving stays.
             if (step == 1) {
                 s.recorders["T"]->SetEnabled(false);
             }
         },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T", "2 S stay T", "3 S stay T"}},
        {"layers that do not meet report nothing",
         {{"T", true, vec3::zero, 8}, {"S", false, near, 9}},
         nullptr,
         {}},
        {"two solids report nothing", {{"A", false, vec3::zero}, {"B", false, near}}, nullptr, {}},
        {"two triggers report to each other",
         {{"A", true, vec3::zero}, {"B", true, near}},
         [](Scene& s, int) { s.objects["B"]->SetActive(false); },
         {"1 A enter B", "1 B enter A", "1 A stay B", "1 B stay A"}},
        {"a growing trigger reaches a volume",
         {{"T", true, vec3::zero}, {"S", false, Vec3(2.0f, 0.0f, 0.0f)}},
         [](Scene& s, int step) {
             // The centres are 2.0 apart and the radii first add up to 1.0. A radius of 2.0 raises
             // the sum to 2.5, so the pair meets at step 3 without either object moving.
             if (step == 2) {
                 s.spheres["T"]->SetRadius(2.0f);
             }
         },
         {"3 T enter S", "3 S enter T", "3 T stay S", "3 S stay T"}},
        {"reports come in creation order of the volumes",
         {{"S", false, vec3::zero}, {"T1", true, near}, {"T2", true, -near}},
         [](Scene& s, int step) {
             // S touches both triggers, but T1 and T2 are 1.2 apart and do not meet. Switching S
             // off after step 1 keeps the row to one step, where the enters of both pairs come
             // before the stays.
             if (step == 1) {
                 s.objects["S"]->SetActive(false);
             }
         },
         {"1 S enter T1", "1 T1 enter S", "1 S enter T2", "1 T2 enter S", "1 S stay T1",
          "1 T1 stay S", "1 S stay T2", "1 T2 stay S"}},
        {"switched off in one place and on in another, it meets only what is there",
         {{"T", true, vec3::zero}, {"S", false, near}, {"S2", false, far + near}},
         [&](Scene& s, int step) {
             // T is moved while inactive, so step 2 reports nothing. When it returns at x = 10 it
             // is 0.6 from S2 at 10.6, and the old pair with S must not come back.
             if (step == 1) {
                 s.objects["T"]->SetActive(false);
                 s.objects["T"]->transform().SetPosition(far);
             } else {
                 s.objects["T"]->SetActive(true);
             }
         },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T", "3 T enter S2", "3 S2 enter T",
          "3 T stay S2", "3 S2 stay T"}},
        {"a volume whose layer changed while it was off comes back on its new layer",
         {{"T", true, vec3::zero, 0}, {"S", false, near, 9}},
         [](Scene& s, int step) {
             // T is off after step 1 and on after step 2. Layers 0 and 9 meet at first; once T is
             // on layer 8 the world's rule for 8 and 9 keeps step 3 silent.
             s.objects["T"]->SetActive(step == 2);
             if (step == 1) {
                 s.objects["T"]->SetLayer(8);
             }
         },
         {"1 T enter S", "1 S enter T", "1 T stay S", "1 S stay T"}},
        {"a handler that switches the other volume off ends that pair's reports",
         {{"T", true, vec3::zero}, {"S", false, near}},
         nullptr,
         {"1 T enter S"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Runtime runtime;
        runtime.clock().targetFrameRate = 50;  // one physics step per frame
        PhysicsWorld world;
        runtime.SetPhysics(&world);
        // Set for each row, but it matters only to rows that place volumes on both layers 8 and 9.
        world.Layers().SetCollides(8, 9, false);
        std::vector<std::string> journal;
        Scene scene;
        scene.world = &world;
        for (const Volume& v : c.volumes) {
            GameObject& object = runtime.CreateObject(v.name);
            object.SetLayer(v.layer);
            object.transform().SetPosition(v.position);
            auto& sphere = object.AddComponent<SphereCollider>(v.radius);
            sphere.SetTrigger(v.trigger);
            scene.objects[v.name] = &object;
            scene.spheres[v.name] = &sphere;
            scene.recorders[v.name] = &object.AddComponent<Recorder>(journal);
        }
        if (c.enterSwitchesOtherOff) {
            // T was created first and hears its enter first. Disabling S at that moment suppresses
            // S's own enter, both stays of step 1 and the reports of later steps.
            scene.recorders["T"]->onEnter = [&](Collider& other) { other.SetEnabled(false); };
        }
        for (int step = 1; step <= 3; ++step) {
            runtime.RunFrames(1);
            // Nothing runs after step 3, since no later step would show its effect.
            if (c.act && step < 3) {
                c.act(scene, step);
            }
        }
        // Whole vectors are compared, so a missing, extra, repeated or reordered line fails the
        // row.
        EXPECT_EQ(journal, c.expected);
    }
}

}  // namespace
}  // namespace gw
