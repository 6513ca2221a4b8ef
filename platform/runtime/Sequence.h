#pragma once
// Timed sequences: C++20 coroutines owned by a component, resumed by the runtime after the
// frame callbacks.
//
// Usage:
//   Sequence Fade() {
//       co_await WaitSeconds(1);      // game time: stands still at time scale 0
//       fader.FadeIn();
//       co_await WaitRealSeconds(0.5);
//       co_await NextFrame();
//       co_await OtherSequence();      // runs another sequence to its end
//   }
//   handle = StartSequence(Fade());   // runs at once up to the first wait
//   StopSequence(handle);
//
// A wait always lasts at least until the next frame. Sequences end when their owner is
// destroyed or its object becomes inactive; a stored handle can stop one earlier.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>
#include "platform/runtime/Coroutine.h"

#include "platform/runtime/Entity.h"

namespace gw {

class Component;

class Sequence {
  public:
    struct promise_type;
    using Handle = CoroutineHandle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        CoroutineHandle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        CoroutineHandle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Coroutine frames come from a free list, so starting sequences in a battle does not
        // reach the heap once the lists are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence inside another runs it to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    CoroutineHandle<> await_suspend(CoroutineHandle<> awaiting) noexcept;
    void await_resume() const noexcept {}

    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

class SequenceHandle {
  public:
    SequenceHandle() = default;
    bool Valid() const { return id_ != 0; }
    // True while the sequence has not finished nor been stopped.
    bool Running() const;
    void Reset() { id_ = 0; }

  private:
    friend class SequenceScheduler;
    explicit SequenceHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle<> h) const;
    void await_resume() const noexcept {}
};

// Keeps every running sequence and resumes those whose wait is over.
struct Clock;

class SequenceScheduler {
  public:
    explicit SequenceScheduler(const Clock& clock);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOf(Component& owner);
    void StopAll();
    bool Running(SequenceHandle handle) const;

    // Resumes every sequence whose wait is over by the clock's game time, real time and frame.
    void ResumeDue();
    size_t Count() const;

    static SequenceScheduler* Current();

  private:
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct NextFrame;

    enum class WaitKind : uint8_t { GameTime, RealTime, Frame };
    struct Record {
        uint64_t id = 0;
        CoroutineHandle<> top;
        CoroutineHandle<> resumePoint;
        Component* owner = nullptr;
        EntityId ownerId;
        double wakeAt = 0.0;
        int64_t suspendFrame = 0;
        WaitKind kind = WaitKind::Frame;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

    void RunRecord(size_t index);
    void Finish(Record& record);
    Record* FindRecord(uint64_t id);
    const Record* FindRecord(uint64_t id) const;
    void Suspend(CoroutineHandle<> h, WaitKind kind, double delay);
    void Compact();

    static constexpr size_t kReservedRecords = 1024;

    const Clock& clock_;
    std::vector<Record> records_;
    uint64_t nextId_ = 1;
    size_t running_ = SIZE_MAX;  // index of the record being resumed, if any
    int resumeDepth_ = 0;
    SequenceScheduler* previous_;
};

}  // namespace gw
