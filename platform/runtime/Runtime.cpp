/*
 * Carries objects and components from creation to removal and plays each frame over them. Both sit
 * in lists in creation order, and each entry knows its own index. Two bit sets beside the
 * component list mark who gets OnStep and OnFrame; they are derived from the component's flags and
 * must follow them. Creation callbacks wait for the outermost build scope to end, starts wait for
 * the next step or frame, and removal waits for RemoveDestroyed. Removal leaves null holes, so the
 * other indices stay good until RemoveDestroyed closes the gaps and renumbers.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "platform/runtime/Log.h"

namespace gw {
namespace {
Runtime* g_current = nullptr;
}

// Runtimes nest: the newest is the current one, and its destructor brings back the one before it.
Runtime::Runtime() : sequences_(clock_), previous_(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    for (auto& object : objects_) {
        if (object && !object->transform().Parent()) {
            // Destroy only queues, so the list does not change under the loop, and children go
            // with their roots. The removal that follows needs the sequences and lists intact,
            // because it runs callbacks.
            Destroy(*object);
        }
    }
    RemoveDestroyed();
    sequences_.StopAll();
    if (g_current == this) {
        g_current = previous_;
    }
}

Runtime& Runtime::Current() {
    assert(g_current && "no runtime exists");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

// ---- objects and components ----

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.listIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

GameObject& Runtime::Instantiate(const Template& tmpl, Transform* parent) {
    // The scope closes when the function returns, so OnCreate sees the finished tree; inside an
    // outer scope it waits for that one to close.
    BuildScope scope(*this);
    GameObject& root = CreateObject(tmpl.Name(), parent);
    tmpl.Build(root);
    return root;
}

GameObject& Runtime::Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                                 Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(tmpl.Name(), parent);
    tmpl.Build(root);
    // Still inside the scope, so OnCreate finds the object at this place and not where the
    // template left it.
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
    // A template that instantiates another takes the depth from 1 to 2 and back; only the return
    // to 0 runs the creations.
    if (--runtime_.buildDepth_ == 0) {
        runtime_.EndBuild();
    }
}

void Runtime::EndBuild() {
    // Creation callbacks may build more objects; those arrive outside the scope and are
    // created at once, so one pass over the list as it was is enough.
    std::vector<Handle<Component>> pending;
    // Swapped out first, because a callback that instantiates a template fills pendingCreate_
    // again and runs its own EndBuild inside this loop.
    pending.swap(pendingCreate_);
    for (const auto& handle : pending) {
        Component* c = handle.Get();
        if (!c || c->created_ || c->destroying_) {
            continue;
        }
        // Cleared even if the object is inactive, which lets RefreshActive create the component
        // when the object first becomes active.
        c->awaitingCreate_ = false;
        if (c->owner_->ActiveInHierarchy()) {
            Awaken(*c);
        }
    }
}

void Runtime::OnComponentAttached(Component& component) {
    component.listIndex_ = components_.size();
    components_.push_back(&component);
    // One word covers 64 components: index 64 is the first to need a second word, since 64 / 64 =
    // 1 reaches the size of 1.
    if (component.listIndex_ / 64 >= frameRunning_.size()) {
        stepRunning_.push_back(0);
        frameRunning_.push_back(0);
    }
    ++componentCount_;
    if (buildDepth_ > 0) {
        component.awaitingCreate_ = true;
        pendingCreate_.emplace_back(component);
    } else if (component.owner_->ActiveInHierarchy()) {
        Awaken(component);
    }
}

void Runtime::Awaken(Component& c) {
    // Marked before the call, so an OnCreate that switches its object off and on again does not
    // create the component a second time.
    c.created_ = true;
    c.awaitingCreate_ = false;
    c.OnCreate();
    // OnCreate may have destroyed, disabled or deactivated the component, or brought about its
    // OnEnable already, so the state is read again.
    if (!c.destroying_ && c.enabled_ && c.owner_->ActiveInHierarchy() && !c.enableDelivered_) {
        DeliverEnable(c);
    }
}

void Runtime::DeliverEnable(Component& c) {
    if (c.enableDelivered_) {
        return;
    }
    c.enableDelivered_ = true;
    // On a first enable `started_` is still false and the bits stay clear until OnStart; a
    // component enabled again gets its callbacks back at once.
    SetRunning(c.listIndex_, c.started_);
    c.OnEnable();
    QueueStart(c);
}

void Runtime::DeliverDisable(Component& c) {
    if (!c.enableDelivered_) {
        return;
    }
    // Flag and bits change before the callback, so a nested disable made by OnDisable returns
    // early.
    c.enableDelivered_ = false;
    SetRunning(c.listIndex_, false);
    c.OnDisable();
}

void Runtime::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) {
        return;
    }
    c.startQueued_ = true;
    pendingStart_.emplace_back(c);
}

void Runtime::RunPendingStarts() {
    // The two lists trade places and keep their capacity, so starts allocate nothing once
    // the largest batch has been seen.
    std::vector<Handle<Component>>& batch = startBatch_;
    // An OnStart that creates a component queues another start; looping until the queue is empty
    // runs it in this same call, ahead of the callbacks that follow.
    while (!pendingStart_.empty()) {
        batch.clear();
        batch.swap(pendingStart_);
        for (const auto& handle : batch) {
            Component* c = handle.Get();
            if (!c) {
                continue;
            }
            c->startQueued_ = false;
            // A component disabled before its start is queued again when enabled.
            if (!c->started_ && c->enableDelivered_ && !c->destroying_) {
                c->started_ = true;
                SetRunning(c->listIndex_, true);
                c->OnStart();
            }
        }
    }
}

void Runtime::RefreshActive(GameObject& root) {
    const Transform* parent = root.transform().Parent();
    const bool parentActive = parent ? parent->gameObject().ActiveInHierarchy() : true;
    // activeChanges_ is a stack shared by nested calls. Entries are read by index, since a nested
    // push may move the storage and leave an iterator dangling.
    const size_t base = activeChanges_.size();
    CollectActiveChanges(root, parentActive);
    // Callbacks may change activity again (nested calls push above `end` and pop back), so
    // each object is checked once more before it is told.
    const size_t end = activeChanges_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject& object = *activeChanges_[i];
        const bool active = object.activeInHierarchy_;
        for (size_t k = 0; k < object.components_.size(); ++k) {
            Component& c = *object.components_[k];
            // If an OnDisable switches its object back on, the nested call has already told the
            // components, and the rest of this pass skips that object.
            if (c.destroying_ || object.activeInHierarchy_ != active) {
                continue;
            }
            if (active) {
                // A component still waiting for its build to end is left to EndBuild, which
                // creates it if the object is active by then.
                if (!c.created_ && !c.awaitingCreate_) {
                    Awaken(c);
                } else if (c.created_ && c.enabled_) {
                    DeliverEnable(c);
                }
            } else {
                DeliverDisable(c);
                // Stopping is tied to the object going inactive: SetEnabled(false) leads to
                // DeliverDisable alone, which stops no sequences.
                sequences_.StopAllOf(c);
            }
        }
    }
    activeChanges_.resize(base);
}

void Runtime::CollectActiveChanges(GameObject& object, bool parentActive) {
    // An object that is itself switched off comes out false whatever its parent does, so turning
    // the parent on ends the walk there and leaves that branch off.
    const bool active = parentActive && object.activeSelf_;
    if (active == object.activeInHierarchy_) {
        return;  // nothing below changes either
    }
    object.activeInHierarchy_ = active;
    activeChanges_.push_back(&object);
    for (Transform* child : object.transform().Children()) {
        CollectActiveChanges(child->gameObject(), active);
    }
}

// ---- destruction ----

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Due times are in game time: half a second asked for at 10.0 falls due at 10.5, and a
        // time scale of 0 holds it back.
        delayedDestroys_.push_back({Handle<GameObject>(object), clock_.gameTime + delaySeconds});
        return;
    }
    if (object.destroying_) {
        return;
    }
    object.destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void Runtime::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    // Scene loads look at the mark on roots only, so marking any object keeps the whole tree it
    // belongs to.
    object.transform().Root().gameObject().keptAcrossLoads_ = true;
}

void Runtime::ProcessDelayedDestroys() {
    if (delayedDestroys_.empty()) {
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        DelayedDestroy entry = delayedDestroys_[i];
        GameObject* object = entry.object.Get();
        if (!object) {
            continue;
        }
        // The small slack accepts a due time that summed frame times miss by rounding, which would
        // otherwise cost one more frame. Destroy without a delay only queues, so this list does
        // not grow during the loop.
        if (clock_.gameTime + 1e-7 >= entry.at) {
            Destroy(*object);
        } else {
            delayedDestroys_[out++] = entry;
        }
    }
    delayedDestroys_.resize(out);
}

void Runtime::DestroyComponentNow(Component& c) {
    DeliverDisable(c);
    if (c.created_) {
        c.OnDestroy();
    }
    sequences_.StopAllOf(c);
    // The slot is emptied before the erase below frees the component, so the list never holds a
    // dangling pointer. SetRunning then finds null and clears both bits.
    components_[c.listIndex_] = nullptr;
    SetRunning(c.listIndex_, false);
    --componentCount_;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Runtime::RemoveObject(GameObject& root) {
    // Pre-order: every object of the tree hears OnDisable, then OnDestroy.
    std::vector<GameObject*> tree{&root};
    // Walking by index while the list grows visits the tree level by level, so a parent comes
    // before its children; the reverse walk at the end relies on that.
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroying_ = true;
        for (Transform* child : tree[i]->transform().Children()) {
            tree.push_back(&child->gameObject());
        }
    }
    // Everything is marked before the first callback, so an OnDisable or OnDestroy in this tree
    // can neither start a sequence nor find a leaving component through GetComponent.
    for (GameObject* object : tree) {
        for (auto& c : object->components_) {
            c->destroying_ = true;
        }
    }
    for (GameObject* object : tree) {
        for (size_t k = 0; k < object->components_.size(); ++k) {
            DeliverDisable(*object->components_[k]);
        }
    }
    for (GameObject* object : tree) {
        for (size_t k = 0; k < object->components_.size(); ++k) {
            Component& c = *object->components_[k];
            // A component whose object was never active had no OnCreate, and so hears no
            // OnDestroy.
            if (c.created_) {
                c.OnDestroy();
            }
            sequences_.StopAllOf(c);
        }
    }
    if (Transform* parent = root.transform().Parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->Children());
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()),
                       siblings.end());
    }
    // Children first, so no destructor sees a parent that is already gone.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* object = *it;
        for (auto& c : object->components_) {
            components_[c->listIndex_] = nullptr;
            SetRunning(c->listIndex_, false);
            --componentCount_;
        }
        objects_[object->listIndex_].reset();
    }
}

void Runtime::RemoveDestroyed() {
    bool removedAny = false;
    // OnDisable and OnDestroy may destroy more, which lands in the emptied queues and is handled
    // by another round.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        removedAny = true;
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const auto& handle : components) {
            // Components of an object that is itself leaving are left to RemoveObject, which keeps
            // the callback order over the whole tree.
            if (Component* c = handle.Get(); c && !c->owner_->destroying_) {
                DestroyComponentNow(*c);
            }
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (const auto& handle : objects) {
            // A child queued after its parent is already gone when its turn comes, and its handle
            // gives null.
            if (GameObject* object = handle.Get()) {
                RemoveObject(*object);
            }
        }
    }
    if (!removedAny) {
        return;
    }
    // Closing the holes keeps creation order but shifts indices: with slot 3 empty, the component
    // in slot 4 moves to 3. Bits and indices are therefore rebuilt from the flags below.
    std::erase(components_, nullptr);
    for (auto* bits : {&stepRunning_, &frameRunning_}) {
        std::fill(bits->begin(), bits->end(), 0);
        // Rounds up: 64 components need (64 + 63) / 64 = 1 word, and 65 need 2.
        bits->resize((components_.size() + 63) / 64);
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        c->listIndex_ = i;
        SetRunning(i, c->started_ && c->enableDelivered_);
    }
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->listIndex_ = i;
    }
}

// ---- scenes ----

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

const std::string& Runtime::ActiveSceneName() const {
    static const std::string none;
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.name;
}

void Runtime::LoadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        Log::Error("scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // During a frame the load waits for the end, since it removes objects whose callbacks may be
    // running. A later request in the same frame replaces this one.
    pendingScene_ = buildIndex;
    if (!inFrame_) {
        PerformSceneLoad();
    }
}

void Runtime::PerformSceneLoad() {
    const int index = pendingScene_;
    // Taken and cleared first, so a request made by a callback during this load is not lost;
    // inside a frame it waits for the end of the next one.
    pendingScene_ = -1;
    for (auto& object : objects_) {
        if (object && !object->transform().Parent() && !object->keptAcrossLoads_) {
            Destroy(*object);
        }
    }
    RemoveDestroyed();
    activeScene_ = index;
    BuildScope scope(*this);
    scenes_.at(index).builder(*this);
}

// ---- the frame ----

void Runtime::SetRunning(size_t index, bool running) {
    // Component 70 is bit 6 of word 1, as 70 % 64 = 6 and 70 / 64 = 1.
    const uint64_t bit = uint64_t{1} << (index % 64);
    const Component* c = components_[index];
    const bool steps = running && c && !c->noStep_;
    const bool frames = running && c && !c->noFrame_ && !c->framesAsleep_;
    stepRunning_[index / 64] =
        steps ? stepRunning_[index / 64] | bit : stepRunning_[index / 64] & ~bit;
    frameRunning_[index / 64] =
        frames ? frameRunning_[index / 64] | bit : frameRunning_[index / 64] & ~bit;
}

void Runtime::RefreshRunning(Component& c) {
    // Only the component that holds the slot may change its bits; one already removed finds null
    // there.
    if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) {
        SetRunning(c.listIndex_, c.started_ && c.enableDelivered_);
    }
}

size_t Runtime::NextRunning(const std::vector<uint64_t>& running, size_t from, size_t end) {
    // Bits are read afresh at every call, so a component enabled or disabled by an earlier
    // one in the same walk is seen exactly as a per-component check would see it.
    if (from >= end) {
        return end;
    }
    size_t word = from / 64;
    // The mask drops the indices before `from`: for 70 it clears the low 6 bits of word 1.
    uint64_t bits = running[word] & (~uint64_t{0} << (from % 64));
    for (;;) {
        if (bits != 0) {
            const size_t index = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            return index < end ? index : end;
        }
        if (++word * 64 >= end) {
            return end;
        }
        bits = running[word];
    }
}

void Runtime::RunStep() {
    clock_.inStep = true;
    RunPendingStarts();
    // Fixed before the walk: components created by an OnStep land behind this count and wait for a
    // later step, after their OnStart.
    const size_t count = components_.size();
    for (size_t i = NextRunning(stepRunning_, 0, count); i < count;
         i = NextRunning(stepRunning_, i + 1, count)) {
        Component* c = components_[i];
        c->OnStep();
        // `c` still exists even if its callback destroyed it, because removal waits for
        // RemoveDestroyed.
        if (c->noStep_) {
            stepRunning_[i / 64] &= ~(uint64_t{1} << (i % 64));
        }
    }
    if (physics_) {
        physics_->Step(clock_.fixedDeltaTime);
    }
    clock_.inStep = false;
}

void Runtime::RunFrameCallbacks() {
    RunPendingStarts();
    const size_t count = components_.size();
    for (size_t i = NextRunning(frameRunning_, 0, count); i < count;
         i = NextRunning(frameRunning_, i + 1, count)) {
        Component* c = components_[i];
        c->OnFrame();
        if (c->noFrame_) {
            frameRunning_[i / 64] &= ~(uint64_t{1} << (i % 64));
        }
    }
}

void Runtime::Frame(double realDeltaSeconds) {
    inFrame_ = true;
    ++clock_.frameCount;
    // Input first: a press that pauses the game takes this frame's time with it.
    if (input_) {
        input_->BeginFrame();
    }
    clock_.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    clock_.realTime += realDeltaSeconds;
    // The cap bounds the catching up after a stall: with a cap of 0.1 s, a 2 s stall adds 0.1 s of
    // game time at scale 1, while realTime takes the full 2 s.
    const double capped = std::min(realDeltaSeconds, static_cast<double>(clock_.maximumDeltaTime));
    const double scaled = capped * clock_.timeScale;
    clock_.deltaTime = static_cast<float>(scaled);
    clock_.gameTime += scaled;

    accumulator_ += scaled;
    const double step = clock_.fixedDeltaTime;
    // What is left below one step carries over. With frames of 1/60 s and steps of 0.02 s, the
    // first frame runs no step, and the second reaches 0.0333, runs one and keeps 0.0133.
    while (accumulator_ >= step) {
        RunStep();
        accumulator_ -= step;
    }
    RunFrameCallbacks();
    sequences_.ResumeDue();
    // Due destroys join the queue just before it is emptied, so they take effect in this frame. A
    // scene load follows, once the frame's walks over the components are over.
    ProcessDelayedDestroys();
    RemoveDestroyed();
    if (pendingScene_ >= 0) {
        PerformSceneLoad();
    }
    if (input_) {
        input_->EndFrame();
    }
    inFrame_ = false;
}

void Runtime::RunFrames(int count) {
    // A rate of 60 gives frames of 1/60 s; zero or less counts as 1, which avoids dividing by
    // zero.
    const double dt = 1.0 / std::max(1, clock_.targetFrameRate);
    for (int i = 0; i < count; ++i) {
        Frame(dt);
    }
}

GameObject* Runtime::FindObject(std::string_view name) const {
    for (const auto& object : objects_) {
        // Inactive objects are not found, and among equal names the one created first wins.
        if (object && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> roots;
    RootObjects(roots);
    return roots;
}

void Runtime::RootObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& object : objects_) {
        // A root already marked by Destroy is left out, though it stays in the list until it is
        // removed.
        if (object && !object->transform().Parent() && !object->destroying_) {
            out.push_back(object.get());
        }
    }
}

}  // namespace gw
