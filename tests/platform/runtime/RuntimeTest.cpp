/*
 * Pins down the behaviour of Runtime that components depend on: the order of callbacks, who is
 * called in a frame, when destruction happens, and how transforms, scenes, templates, handles and
 * events react. Most tests build a few objects, run a set number of frames and compare a journal
 * or counter filled by small local components. Those components write into vectors and integers
 * owned by the test. Frame rates are set where a test depends on how much game time, or how many
 * physics steps, one frame covers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// Records every callback it receives into a shared journal as "name:Callback".
class Recorder : public Component {
  public:
    // Keeps a reference to the journal, so the vector must be declared before the Runtime that
    // owns the component; callbacks still arrive while the runtime is torn down.
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnStep() override { Note("Step"); }
    void OnFrame() override { Note("Frame"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

  private:
    void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(RuntimeTest, CallbackOrderAcrossCreationStartStepAndFrame) {
    struct Case {
        const char* title;
        bool startInactive;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"active object",
         false,
         {"a:Create", "a:Enable", "b:Create", "b:Enable", "a:Start", "b:Start", "a:Step", "b:Step",
          "a:Frame", "b:Frame"}},
        {"inactive object gets nothing until shown",
         true,
         {"a:Create", "a:Enable", "a:Start", "a:Step", "a:Frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> journal;  // outlives the runtime, which reports its teardown
        Runtime runtime;
        // Steps cover 0.02 seconds of game time, so 50 frames a second gives each frame exactly
        // one.
        runtime.clock().targetFrameRate = 50;  // one physics step per frame
        {
            // Callbacks are held back until this scope closes. That is why b can be given its
            // component and then be switched off without a single entry, not even Create, reaching
            // the journal.
            Runtime::BuildScope scene(runtime);
            runtime.CreateObject("A").AddComponent<Recorder>(journal, "a");
            GameObject& b = runtime.CreateObject("B");
            b.AddComponent<Recorder>(journal, "b");
            b.SetActive(!c.startInactive);
        }
        runtime.RunFrames(1);
        // Compared while the runtime is still alive, so the Disable and Destroy entries of its
        // teardown are not part of the expected lists.
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(RuntimeTest, StartRunsAfterEveryObjectOfTheSceneWasCreated) {
    // Counts creations in one integer and, on start, copies the count reached so far into another,
    // which shows how many objects existed at that moment.
    struct Probe : Component {
        int* seenAtStart;
        int* created;
        Probe(int* s, int* c) : seenAtStart(s), created(c) {}
        void OnCreate() override { ++*created; }
        void OnStart() override { *seenAtStart = *created; }
    };
    Runtime runtime;
    int created = 0;
    // No count can be -1, so the value would give away a start that never ran.
    int seen = -1;
    runtime.RegisterScene(0, "scene", [&](Runtime& rt) {
        rt.CreateObject("first").AddComponent<Probe>(&seen, &created);
        for (int i = 0; i < 4; ++i) {
            // These four pass the counter as both pointers, so their OnStart assigns it to itself
            // and leaves it unchanged. Only the first probe writes to seen: 1 + 4 = 5.
            rt.CreateObject("more").AddComponent<Probe>(&created, &created);
        }
    });
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    EXPECT_EQ(seen, 5);
}

TEST(RuntimeTest, DisabledComponentsAndInactiveObjectsGetNoFrameOrStep) {
    std::vector<std::string> journal;
    Runtime runtime;
    runtime.clock().targetFrameRate = 50;
    GameObject& parent = runtime.CreateObject("parent");
    GameObject& child = runtime.CreateObject("child", &parent.transform());
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    runtime.RunFrames(1);
    journal.clear();

    // Switching the parent off leaves the child's own flag set but makes it inactive in the
    // hierarchy, and its component gets a single Disable followed by two silent frames.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    runtime.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Disable"}));

    journal.clear();
    // Both switches report at once, before the frame runs. The component is therefore off again
    // when the walk comes by, and neither Step nor Frame is added; nor is Start, which it had
    // already received.
    parent.SetActive(true);
    rec.SetEnabled(false);
    runtime.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Enable", "c:Disable"}));
}

// Stands in for a crowd with pools: hundreds of components, most of them inactive, some
// switched on or off by another component in the middle of the walk, some destroyed.
TEST(RuntimeTest, TheFrameWalkCallsExactlyTheRunningComponentsInCreationOrder) {
    struct Member : Component {
        std::vector<int>* order = nullptr;
        int id = 0;
        void OnFrame() override { order->push_back(id); }
    };
    // Changes other components in the middle of the walk. It is created before the members, so its
    // turn comes first and its changes count in the same frame. An unset handle yields null and is
    // skipped.
    struct Switcher : Component {
        Handle<Member> on, off;
        void OnFrame() override {
            if (Member* m = on.Get()) {
                m->SetEnabled(true);
            }
            if (Member* m = off.Get()) {
                m->SetEnabled(false);
            }
        }
    };
    std::vector<int> order;
    // GoogleTest cuts off the printing of long containers, so the ids are compared as text to show
    // the whole order on failure.
    auto text = [](const std::vector<int>& ids) {
        std::string out;
        for (int id : ids) {
            out += std::to_string(id) + " ";
        }
        return out;
    };
    Runtime runtime;
    GameObject& first = runtime.CreateObject("switcher");
    auto& switcher = first.AddComponent<Switcher>();
    std::vector<Member*> members;
    for (int i = 0; i < 300; ++i) {
        auto& m = runtime.CreateObject("m").AddComponent<Member>();
        m.order = &order;
        m.id = i;
        members.push_back(&m);
    }
    runtime.RunFrames(1);  // every member starts
    order.clear();
    for (int i = 0; i < 300; ++i) {
        // Leaves the 100 members whose id is a multiple of 3 running.
        if (i % 3 != 0) {
            members[i]->gameObject().SetActive(false);
        }
        // Destroys ids 0, 30 up to 270, ten in all. Each is also a multiple of 3, so they are
        // still active and must be called once more before they go.
        if (i % 30 == 0) {
            runtime.Destroy(members[i]->gameObject());
        }
    }
    // 201 is a multiple of 3 but not of 30, so its object is active and only the component switch
    // keeps it out until the switcher turns it on.
    members[201]->SetEnabled(false);
    switcher.on = *members[201];  // switched on before its turn: called this frame
    switcher.off = *members[99];  // switched off before its turn: not called
    runtime.RunFrames(1);         // the destroyed ones still get this frame's call

    std::vector<int> expected;
    // All multiples of 3 except 99, which makes 99 ids; 201 is among them because it was enabled
    // before its turn.
    for (int i = 0; i < 300; i += 3) {
        if (i != 99) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(text(order), text(expected));

    // After the destroyed ones are gone the walk keeps its order.
    order.clear();
    // The two swap roles: 99 returns to its old place between 96 and 102, and 201 drops out.
    // Without the ten destroyed ones, 100 - 10 - 1 = 89 ids remain.
    switcher.on = *members[99];
    switcher.off = *members[201];
    runtime.RunFrames(1);
    expected.clear();
    for (int i = 0; i < 300; i += 3) {
        if (i % 30 != 0 && i != 201) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(text(order), text(expected));
}

TEST(RuntimeTest, ASleepingComponentMissesOnlyItsFrameCallbacks) {
    // Sleepers count their frames and fall asleep after each; a waker earlier in creation
    // order wakes some of them, so a woken one runs in the same frame, in its place.
    struct Sleeper : Component {
        std::vector<int>* order = nullptr;
        int id = 0;
        int steps = 0;
        void OnFrame() override {
            order->push_back(id);
            // Going to sleep inside the callback does not affect the call in progress; it is the
            // next frame that passes the component by.
            SleepFrames();
        }
        void OnStep() override { ++steps; }
        void Wake() { WakeFrames(); }
        bool Asleep() const { return FramesAsleep(); }
    };
    // Created ahead of the sleepers, so those it wakes still have their turn to come in this
    // frame. The list is cleared after use, so a request wakes a sleeper once and not in every
    // later frame.
    struct Waker : Component {
        std::vector<Handle<Sleeper>> wake;
        void OnFrame() override {
            for (const Handle<Sleeper>& h : wake) {
                if (Sleeper* s = h.Get()) {
                    s->Wake();
                }
            }
            wake.clear();
        }
    };
    Runtime runtime;
    Waker& waker = runtime.CreateObject("waker").AddComponent<Waker>();
    std::vector<int> order;
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < 130; ++i) {
        Sleeper& s = runtime.CreateObject("s").AddComponent<Sleeper>();
        s.order = &order;
        s.id = i;
        sleepers.push_back(&s);
    }
    runtime.clock().targetFrameRate = 50;  // one step a frame
    runtime.RunFrames(1);
    ASSERT_EQ(order.size(), 130u) << "every sleeper runs until it first falls asleep";

    struct Case {
        const char* title;
        std::vector<int> wake;
        std::vector<int> expected;
    };
    // The cases share one runtime and run in this order, each starting from the sleep state the
    // last one left. The ids are woken as 70, 3, 129 but called as 3, 70, 129, since the walk
    // follows creation and not waking.
    const Case cases[] = {
        {"asleep: no frame callbacks", {}, {}},
        {"woken before its turn: called this frame, in creation order", {70, 3, 129}, {3, 70, 129}},
        {"asleep again after it ran", {}, {}},
    };
    for (const Case& c : cases) {
        for (int id : c.wake) {
            waker.wake.emplace_back(*sleepers[static_cast<size_t>(id)]);
        }
        order.clear();
        runtime.RunFrames(1);
        EXPECT_EQ(order, c.expected) << c.title;
    }
    // One step in the first frame and one in each of the three cases make 4, although this sleeper
    // was called back only once.
    EXPECT_EQ(sleepers[5]->steps, 4) << "a sleeper still steps";

    // Sleep survives disabling and the walk's re-indexing after a destroy; waking while
    // disabled takes effect once enabled.
    sleepers[10]->SetEnabled(false);
    // The wake is remembered but gives no call while the component is disabled. Number 10 runs
    // only in the second frame below, after it has been enabled.
    sleepers[10]->Wake();
    // Switching the object off and on again must not count as a wake.
    sleepers[11]->gameObject().SetActive(false);
    sleepers[11]->gameObject().SetActive(true);
    // Sleeper 0 is removed at the end of the next frame, which shifts the ones behind it. The
    // frame after that shows whether the sleep state moved along with its component: only 10 may
    // run.
    runtime.Destroy(sleepers[0]->gameObject());
    order.clear();
    runtime.RunFrames(1);
    EXPECT_TRUE(order.empty()) << order.size() << " sleepers ran";
    EXPECT_TRUE(sleepers[11]->Asleep());
    sleepers[10]->SetEnabled(true);
    runtime.RunFrames(1);
    EXPECT_EQ(order, std::vector<int>{10});
}

TEST(RuntimeTest, ReparentingKeepsOrResetsTheWorldPose) {
    Runtime runtime;
    GameObject& parent = runtime.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    GameObject& child = runtime.CreateObject("child");
    child.transform().SetPosition({1, 2, 3});

    // With true the world position stays (1, 2, 3), although the parent stands at (10, 0, 0) and
    // is turned.
    child.transform().SetParent(&parent.transform(), true);
    const Vec3 kept = child.transform().Position();
    EXPECT_NEAR(kept.x, 1, 1e-4);
    EXPECT_NEAR(kept.y, 2, 1e-4);
    EXPECT_NEAR(kept.z, 3, 1e-4);

    // Detaching with the world pose kept makes (1, 2, 3) the local position once more, which the
    // next call with false then reads relative to the parent.
    child.transform().SetParent(nullptr, true);
    child.transform().SetParent(&parent.transform(), false);
    // Local (1, 2, 3) under a parent turned 90 degrees: +z becomes +x.
    const Vec3 reset = child.transform().Position();
    // The turn also takes +x to -z, so the offset becomes (3, 2, -1); adding the parent's (10, 0,
    // 0) gives (13, 2, -1).
    EXPECT_NEAR(reset.x, 13, 1e-4);
    EXPECT_NEAR(reset.y, 2, 1e-4);
    EXPECT_NEAR(reset.z, -1, 1e-4);
}

TEST(RuntimeTest, DestroyAfterADelayOfGameTime) {
    Runtime runtime;
    runtime.clock().targetFrameRate = 10;
    GameObject& object = runtime.CreateObject("corpse");
    Handle<GameObject> handle(object);
    runtime.Destroy(object, 1.0f);
    // At 10 frames a second, nine frames make 0.9 seconds, just short of the delay.
    runtime.RunFrames(9);
    EXPECT_TRUE(handle) << "gone before its second was up";
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(20);
    EXPECT_TRUE(handle) << "a paused game must not advance delayed destroys";
    Time::SetTimeScale(1.0f);
    // Brings the total to 1.1 seconds. The extra frame keeps the result from hanging on how ten
    // additions of a tenth are rounded.
    runtime.RunFrames(2);
    EXPECT_FALSE(handle);
}

TEST(RuntimeTest, DestroyRemovesChildrenAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Runtime runtime;
    GameObject& root = runtime.CreateObject("root");
    GameObject& child = runtime.CreateObject("child", &root.transform());
    child.AddComponent<Recorder>(journal, "c");
    Handle<GameObject> childHandle(child);
    runtime.RunFrames(1);
    journal.clear();

    runtime.Destroy(root);
    EXPECT_TRUE(childHandle) << "destruction waits for the end of the frame";
    runtime.RunFrames(1);
    EXPECT_FALSE(childHandle);
    // Only the root was destroyed, yet the child goes with it. It still takes part in the whole
    // frame, and Disable comes before Destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Step", "c:Frame", "c:Disable", "c:Destroy"}));
}

TEST(RuntimeTest, SceneLoadKeepsTheKeptObjectAndDropsTheRest) {
    Runtime runtime;
    int lobbyBuilds = 0;
    // The builder runs each time the scene is loaded, so the counter tells a fresh build from a
    // reused one.
    runtime.RegisterScene(0, "Lobby", [&](Runtime& rt) {
        ++lobbyBuilds;
        rt.CreateObject("lobby-ui");
    });
    runtime.RegisterScene(1, "Battle", [](Runtime& rt) { rt.CreateObject("arena"); });
    runtime.LoadScene(0);
    GameObject& boot = runtime.CreateObject("boot");
    runtime.CreateObject("boot-child", &boot.transform());
    // Only the root is marked; boot-child survives the load because it hangs below it.
    runtime.DontDestroyOnLoad(boot);
    Handle<GameObject> bootHandle(boot);
    Handle<GameObject> lobbyUi(runtime.FindObject("lobby-ui"));

    runtime.LoadScene(1);
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    EXPECT_TRUE(bootHandle);
    EXPECT_EQ(bootHandle->transform().ChildCount(), 1);
    EXPECT_FALSE(lobbyUi);
    EXPECT_NE(runtime.FindObject("arena"), nullptr);
    // The two roots are boot and arena; boot-child has a parent and is not counted.
    EXPECT_EQ(runtime.RootObjects().size(), 2u);

    runtime.LoadScene(0);
    // No frame is run after this load: the builder has already been called and arena can no longer
    // be found when LoadScene returns.
    EXPECT_EQ(lobbyBuilds, 2);
    EXPECT_EQ(runtime.FindObject("arena"), nullptr);
}

TEST(RuntimeTest, TemplateCopiesAreCreatedAfterTheirTreeIsBuilt) {
    struct NeedsChild : Component {
        Transform* muzzle = nullptr;
        bool sawMuzzle = false;
        void OnCreate() override { sawMuzzle = muzzle != nullptr; }
    };
    Runtime runtime;
    Template gun("Gun", [](GameObject& root) {
        // The component is added before its child exists and its pointer is filled in last.
        // OnCreate can see the muzzle only if it waits until the builder has returned.
        auto& c = root.AddComponent<NeedsChild>();
        GameObject& muzzle = root.runtime().CreateObject("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition({0, 0, 0.5f});
        c.muzzle = &muzzle.transform();
    });
    GameObject& holder = runtime.CreateObject("hand");
    holder.transform().SetPosition({1, 0, 0});
    GameObject& copy = runtime.Instantiate(gun, &holder.transform());
    EXPECT_TRUE(copy.GetComponent<NeedsChild>()->sawMuzzle);
    EXPECT_EQ(copy.transform().Parent(), &holder.transform());
    // The hand is not turned, so the muzzle lies 0.5 ahead along z.
    EXPECT_NEAR(copy.transform().Find("Muzzle")->Position().z, 0.5f, 1e-5);

    GameObject& placed = runtime.Instantiate(gun, {5, 0, 5}, Euler(0, 90, 0));
    // A turn of 90 degrees points the local +z offset along +x: 5 + 0.5 = 5.5.
    EXPECT_NEAR(placed.transform().Find("Muzzle")->Position().x, 5.5f, 1e-5);
}

TEST(RuntimeTest, HandlesAndEventsAfterDestruction) {
    Runtime runtime;
    Event<> onDeath;
    std::vector<std::string> heard;
    GameObject& a = runtime.CreateObject("a");
    GameObject& b = runtime.CreateObject("b");
    onDeath.Subscribe(a, [&] { heard.push_back("a"); });
    onDeath.Subscribe(b, [&] { heard.push_back("b"); });
    // Has no owner, so no object's destruction ends this subscription.
    onDeath.Subscribe([&] { heard.push_back("static"); });
    Handle<GameObject> handleA(a);

    onDeath.Invoke();
    runtime.Destroy(a);
    runtime.RunFrames(1);
    EXPECT_FALSE(handleA);
    EXPECT_EQ(handleA.Get(), nullptr);
    onDeath.Invoke();
    // The first raise reaches all three in the order they subscribed; the second skips the
    // listener whose owner is gone.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "static", "b", "static"}));
    EXPECT_EQ(onDeath.ListenerCount(), 2u);

    // A slot reused by a new object must not revive the old handle.
    GameObject& c = runtime.CreateObject("c");
    EXPECT_FALSE(handleA);
    EXPECT_TRUE(Handle<GameObject>(c));
}

// Objects of one scene load after another subscribe to an event that is never raised (the
// player's death in runs that are all won): the entries of the gone ones must not pile up.
TEST(RuntimeTest, AnEventNeverRaisedDropsTheListenersOfGoneOwners) {
    Runtime runtime;
    Event<> neverRaised;
    int heard = 0;
    neverRaised.Subscribe([&] { ++heard; });
    GameObject& kept = runtime.CreateObject("kept");
    neverRaised.Subscribe(kept, [&] { ++heard; });
    size_t most = 0;
    for (int load = 0; load < 200; ++load) {
        for (int i = 0; i < 10; ++i) {
            GameObject& object = runtime.CreateObject("buff");
            neverRaised.Subscribe(object, [&] { ++heard; });
            // The destroy waits for the frame below, so the ten owners of a load are alive
            // together, with the two permanent listeners beside them.
            runtime.Destroy(object);
        }
        runtime.RunFrames(1);
        // EntryCount can include entries of dead owners, unlike ListenerCount. The bound allows
        // some to linger, but keeping all of them would reach 2002.
        most = std::max(most, neverRaised.EntryCount());
    }
    EXPECT_LE(most, 64u) << "200 loads of 10 listeners, at most 12 of them alive at once";
    EXPECT_EQ(neverRaised.ListenerCount(), 2u);
    neverRaised.Invoke();
    EXPECT_EQ(heard, 2) << "the static listener and the kept object's are still there";
}

TEST(RuntimeTest, ListenersAddedDuringARaiseHearTheNextOne) {
    Runtime runtime;
    Event<int> onValue;
    std::vector<int> heard;
    GameObject& owner = runtime.CreateObject("owner");
    onValue.Subscribe(owner, [&](int v) {
        heard.push_back(v);
        // Adds the second listener from inside the raise, and only for the value 1, so the next
        // raise adds no more. Had the newcomer heard the current raise, 101 would be in the list.
        if (v == 1) {
            onValue.Subscribe(owner, [&](int w) { heard.push_back(100 + w); });
        }
    });
    onValue.Invoke(1);
    onValue.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 102}));
}

TEST(RuntimeTest, PhysicsStepsFollowScaledTime) {
    struct StepCounter : Component {
        int steps = 0;
        void OnStep() override { ++steps; }
    };
    Runtime runtime;
    auto& counter = runtime.CreateObject("c").AddComponent<StepCounter>();
    runtime.clock().targetFrameRate = 60;
    // 60 frames at 60 a second make one second, which holds 50 steps of 0.02 seconds; some frames
    // therefore have no step.
    runtime.RunFrames(60);
    EXPECT_EQ(counter.steps, 50);
    Time::SetTimeScale(0);
    runtime.RunFrames(60);
    EXPECT_EQ(counter.steps, 50);
    // Frames are counted even at time scale 0, where no steps run.
    EXPECT_EQ(runtime.clock().frameCount, 120);
}

}  // namespace
}  // namespace gw
