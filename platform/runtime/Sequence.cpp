#include "platform/runtime/Sequence.h"

#include <array>
#include <cassert>
#include <new>

#include "platform/runtime/Component.h"
#include "platform/runtime/Time.h"

namespace gw {
namespace {

// Free lists of coroutine frames in 64-byte size classes up to 2 KiB; larger frames go to
// the heap directly. A list that is empty (more sequences of one size at once than ever
// before: the first volley of a pooled ability) takes its frame from a fixed arena before
// the heap, so even the first time does not reach the heap in the middle of a battle.
// The arena sits in zeroed static storage: only the part handed out ever becomes resident.
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kArenaBytes = 512 * 1024;

alignas(std::max_align_t) unsigned char g_frameArena[kArenaBytes];
std::size_t g_arenaUsed = 0;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, kFrameClasses>& FrameLists() {
    static std::array<FreeFrame*, kFrameClasses> lists{};
    return lists;
}

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGranule - 1) / kFrameGranule;
}

SequenceScheduler* g_current = nullptr;

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t cls = FrameClass(size);
    if (cls >= kFrameClasses) {
        return ::operator new(size);
    }
    FreeFrame*& head = FrameLists()[cls];
    if (head) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    const std::size_t bytes = cls * kFrameGranule;
    if (kArenaBytes - g_arenaUsed >= bytes) {
        void* frame = g_frameArena + g_arenaUsed;
        g_arenaUsed += bytes;
        return frame;
    }
    return ::operator new(bytes);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t cls = FrameClass(size);
    if (cls >= kFrameClasses) {
        ::operator delete(p);
        return;
    }
    auto* frame = static_cast<FreeFrame*>(p);
    frame->next = FrameLists()[cls];
    FrameLists()[cls] = frame;
}

CoroutineHandle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) {
        return next;
    }
    return NoopCoroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

CoroutineHandle<> Sequence::await_suspend(CoroutineHandle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
}

bool SequenceHandle::Running() const {
    SequenceScheduler* scheduler = SequenceScheduler::Current();
    return scheduler && scheduler->Running(*this);
}

void WaitSeconds::await_suspend(CoroutineHandle<> h) const {
    SequenceScheduler::Current()->Suspend(h, SequenceScheduler::WaitKind::GameTime, seconds);
}

void WaitRealSeconds::await_suspend(CoroutineHandle<> h) const {
    SequenceScheduler::Current()->Suspend(h, SequenceScheduler::WaitKind::RealTime, seconds);
}

void NextFrame::await_suspend(CoroutineHandle<> h) const {
    SequenceScheduler::Current()->Suspend(h, SequenceScheduler::WaitKind::Frame, 0.0);
}

SequenceScheduler::SequenceScheduler(const Clock& clock) : clock_(clock), previous_(g_current) {
    g_current = this;
    // Room for far more sequences at once than a battle runs (shots' flights, burns' ticks,
    // effects' fades), so a new high in the middle of one does not grow the list.
    records_.reserve(kReservedRecords);
}

SequenceScheduler::~SequenceScheduler() {
    StopAll();
    if (g_current == this) {
        g_current = previous_;
    }
}

SequenceScheduler* SequenceScheduler::Current() {
    return g_current;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.Valid()) {
        return {};
    }
    Record record;
    record.id = nextId_++;
    record.top = sequence.Release();
    record.resumePoint = record.top;
    record.owner = &owner;
    record.ownerId = owner.Id();
    record.suspendFrame = clock_.frameCount;
    ++owner.sequenceCount_;
    records_.push_back(record);
    const uint64_t id = record.id;
    RunRecord(records_.size() - 1);
    return SequenceHandle(id);
}

void SequenceScheduler::RunRecord(size_t index) {
    const size_t outer = running_;
    running_ = index;
    records_[index].running = true;
    CoroutineHandle<> point = records_[index].resumePoint;
    point.resume();
    // The vector may have grown while the sequence ran: look the record up again.
    Record& record = records_[index];
    record.running = false;
    running_ = outer;
    if (record.top.done() || record.stopRequested) {
        Finish(record);
    }
}

void SequenceScheduler::Finish(Record& record) {
    if (record.dead) {
        return;
    }
    record.dead = true;
    if (Entity::Find(record.ownerId) == record.owner && record.owner) {
        --record.owner->sequenceCount_;
    }
    auto top = record.top;
    record.top = {};
    if (top) {
        top.destroy();
    }
}

void SequenceScheduler::Suspend(CoroutineHandle<> h, WaitKind kind, double delay) {
    assert(running_ != SIZE_MAX && "a wait must be awaited inside a started sequence");
    Record& record = records_[running_];
    record.resumePoint = h;
    record.kind = kind;
    record.suspendFrame = clock_.frameCount;
    switch (kind) {
        case WaitKind::GameTime:
            record.wakeAt = clock_.gameTime + delay;
            break;
        case WaitKind::RealTime:
            record.wakeAt = clock_.realTime + delay;
            break;
        case WaitKind::Frame:
            record.wakeAt = 0.0;
            break;
    }
}

void SequenceScheduler::ResumeDue() {
    ++resumeDepth_;
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        const Record& r = records_[i];
        if (r.dead || r.running || r.suspendFrame >= clock_.frameCount) {
            continue;
        }
        // The tolerance absorbs the rounding of summed frame times (ten frames of 0.1 s add
        // up to 0.9999999999999999), which would otherwise end a wait one frame late.
        constexpr double kTolerance = 1e-7;
        const bool due =
            r.kind == WaitKind::Frame ||
            (r.kind == WaitKind::GameTime && clock_.gameTime + kTolerance >= r.wakeAt) ||
            (r.kind == WaitKind::RealTime && clock_.realTime + kTolerance >= r.wakeAt);
        if (due) {
            RunRecord(i);
        }
    }
    --resumeDepth_;
    Compact();
}

void SequenceScheduler::Compact() {
    if (resumeDepth_ > 0 || running_ != SIZE_MAX) {
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (!records_[i].dead) {
            records_[out++] = records_[i];
        }
    }
    records_.resize(out);
}

SequenceScheduler::Record* SequenceScheduler::FindRecord(uint64_t id) {
    for (Record& r : records_) {
        if (r.id == id) {
            return r.dead ? nullptr : &r;
        }
    }
    return nullptr;
}

const SequenceScheduler::Record* SequenceScheduler::FindRecord(uint64_t id) const {
    return const_cast<SequenceScheduler*>(this)->FindRecord(id);
}

bool SequenceScheduler::Running(SequenceHandle handle) const {
    return handle.id_ != 0 && FindRecord(handle.id_) != nullptr;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    Record* record = FindRecord(handle.id_);
    if (!record) {
        return;
    }
    if (record->running) {
        // A sequence stopping itself (or an outer one) ends at its next wait.
        record->stopRequested = true;
        return;
    }
    Finish(*record);
    Compact();
}

void SequenceScheduler::StopAllOf(Component& owner) {
    if (owner.sequenceCount_ == 0) {
        return;
    }
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.dead || r.owner != &owner || r.ownerId != owner.Id()) {
            continue;
        }
        if (r.running) {
            r.stopRequested = true;
        } else {
            Finish(r);
        }
    }
    Compact();
}

void SequenceScheduler::StopAll() {
    for (Record& r : records_) {
        if (r.running) {
            r.stopRequested = true;
        } else {
            Finish(r);
        }
    }
    Compact();
}

size_t SequenceScheduler::Count() const {
    size_t n = 0;
    for (const Record& r : records_) {
        n += r.dead ? 0 : 1;
    }
    return n;
}

}  // namespace gw
