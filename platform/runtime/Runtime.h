#pragma once
// The runtime: owns the scene objects, runs the frame loop, the timed sequences and the
// destroy queue, and loads scenes by index.
//
// A frame (Frame()):
//   physics steps of 0.02 s of scaled time from an accumulator; each step: pending starts,
//   every active component's OnStep in creation order, then the physics world steps and
//   reports triggers → pending starts, every active component's OnFrame in creation order →
//   timed sequences resume → delayed destroys fall due → destroyed objects are removed →
//   a requested scene load replaces every object not kept.
// The frame's input is applied first (SetFrameInput); drawing happens after Frame().
//
// Usage:
//   Runtime runtime;                       // becomes Runtime::Current()
//   GameObject& go = runtime.CreateObject("Player");
//   go.AddComponent<Mover>();
//   runtime.Frame(1.0 / 60.0);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Template.h"
#include "platform/runtime/Time.h"

namespace gw {

// The physics world plugs in here, so the runtime knows nothing of its engine.
class PhysicsStepper {
  public:
    virtual ~PhysicsStepper() = default;
    // Advances the world by `dt` and delivers trigger reports.
    virtual void Step(float dt) = 0;
};

// The frame's input plugs in here: BeginFrame runs first thing inside every frame (so a
// button pressed this frame may ask for a scene load, which waits for the frame's end),
// EndFrame last.
class FrameInput {
  public:
    virtual ~FrameInput() = default;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
};

using SceneBuilder = std::function<void(class Runtime&)>;

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Marks the object (and its children) for removal at the end of the frame; with a delay,
    // after that many seconds of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Takes effect at the end of the current frame (at once when no frame is running).
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return activeScene_; }
    const std::string& ActiveSceneName() const;
    bool SceneLoadPending() const { return pendingScene_ >= 0; }

    // Runs one frame with `realDeltaSeconds` of real time passed.
    void Frame(double realDeltaSeconds);
    // Runs `count` frames of 1 / target frame rate each (tests and headless runs).
    void RunFrames(int count);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SequenceScheduler& sequences() { return sequences_; }
    const SequenceScheduler& sequences() const { return sequences_; }
    void SetPhysics(PhysicsStepper* physics) { physics_ = physics; }
    PhysicsStepper* Physics() const { return physics_; }
    void SetFrameInput(FrameInput* input) { input_ = input; }

    bool KeepScreenAwake() const { return keepScreenAwake_; }
    void SetKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }
    // Whether anything will ever draw this runtime's frames (false under the null
    // renderer). Work that exists only to be seen may skip itself when nothing draws;
    // nothing the rules read may depend on it.
    bool Drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // Objects and components made inside a build scope get their creation callbacks when
    // the outermost scope closes, in creation order.
    class BuildScope {
      public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Runtime& runtime_;
    };

    GameObject* FindObject(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    // The same into a vector the caller keeps, so a warm per-frame walk allocates nothing.
    void RootObjects(std::vector<GameObject*>& out) const;
    size_t ObjectCount() const { return objects_.size(); }
    size_t ComponentCount() const { return componentCount_; }

  private:
    friend class GameObject;
    friend class Component;

    void OnComponentAttached(Component& component);
    void Awaken(Component& component);
    void DeliverEnable(Component& component);
    void DeliverDisable(Component& component);
    void RefreshActive(GameObject& root);
    void CollectActiveChanges(GameObject& object, bool parentActive);
    void DestroyComponentNow(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void RunStep();
    void RunFrameCallbacks();
    void ProcessDelayedDestroys();
    void RemoveDestroyed();
    void RemoveObject(GameObject& object);
    void PerformSceneLoad();
    void EndBuild();

    Clock clock_;
    SequenceScheduler sequences_;
    PhysicsStepper* physics_ = nullptr;
    FrameInput* input_ = nullptr;
    double accumulator_ = 0.0;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where removed
    // Beside components_, one bit each per walk: set where that component is started and
    // enabled and its class has that callback (a class without one is found out by its first
    // call). The walks skip clear bits a word at a time, so a pool's inactive members and the
    // many components that only react to calls cost next to nothing.
    std::vector<uint64_t> stepRunning_;
    std::vector<uint64_t> frameRunning_;
    void SetRunning(size_t index, bool running);
    // The component's bits again after its frames were put to sleep or woken.
    void RefreshRunning(Component& c);
    static size_t NextRunning(const std::vector<uint64_t>& bits, size_t from, size_t end);
    size_t componentCount_ = 0;
    std::vector<Handle<Component>> pendingCreate_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> startBatch_;  // RunPendingStarts' working list
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Handle<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> activeChanges_;  // scratch, used as a stack by nested changes
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool keepScreenAwake_ = false;
    bool drawn_ = true;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    Runtime* previous_;
};

}  // namespace gw
