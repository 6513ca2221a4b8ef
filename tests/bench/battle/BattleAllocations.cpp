#include "battle/BattleAllocations.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <vector>

// glibc's own allocator, under the counting malloc below.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long> g_allocations{0};
std::atomic<long> g_cAllocations{0};

// The frames of one allocation. The counting below is forced inline, so the innermost
// frame is always the replaced function itself (operator new, malloc): a stack is compared
// and printed from the next on, the allocation's own caller.
constexpr int kDepth = 18;
constexpr int kSkip = 1;
constexpr int kMaxStacks = 16384;
// Plain data with no initialiser, so the table sits in zeroed pages that cost no memory
// until a stack is kept (a constructor would touch all of them at start-up).
struct Stack {
    void* frames[kDepth];
    int depth;
};
Stack g_stacks[kMaxStacks];
int g_stackCount = 0;
long g_stacksMissed = 0;
bool g_keepStacks = false;
int g_paused = 0;
// backtrace() may allocate the first time (it loads the unwinder); that allocation must
// not try to keep a stack of its own.
thread_local bool t_inBacktrace = false;

[[gnu::always_inline]] inline void Keep() {
    if (!g_keepStacks || g_paused > 0 || t_inBacktrace) {
        return;
    }
    if (g_stackCount >= kMaxStacks) {
        ++g_stacksMissed;
        return;
    }
    t_inBacktrace = true;
    Stack& stack = g_stacks[g_stackCount++];
    stack.depth = backtrace(stack.frames, kDepth);
    t_inBacktrace = false;
}

[[gnu::always_inline]] inline void* Allocate(std::size_t size) {
    ++g_allocations;
    Keep();
    return __libc_malloc(size ? size : 1);  // not through the counting malloc below
}

[[gnu::always_inline]] inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    Keep();
    const auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// "prog(_ZN2gw5Enemy4InitEv+0x1c) [0x55d…]" → "gw::Enemy::Init()+0x1c".
std::string Readable(const char* symbol) {
    const std::string text = symbol;
    const size_t open = text.find('(');
    const size_t plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return text;
    }
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t close = text.find(')', plus);
    return name + text.substr(plus, close == std::string::npos ? std::string::npos : close - plus);
}

}  // namespace

// The C heap as well: Bullet's aligned allocator, the C libraries and anything else that
// calls malloc directly. The sanitizers bring a malloc of their own, so there only
// operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
#define GW_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_COUNT_MALLOC 0
#endif
#endif
#ifndef GW_COUNT_MALLOC
#define GW_COUNT_MALLOC 1
#endif

#if GW_COUNT_MALLOC
extern "C" void* malloc(std::size_t size) noexcept {
    ++g_cAllocations;
    Keep();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    ++g_cAllocations;
    Keep();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
    ++g_cAllocations;
    Keep();
    return __libc_realloc(p, size);
}
extern "C" void free(void* p) noexcept {
    __libc_free(p);
}
#endif

#include "ReplacedOperatorNew.inc"

namespace gw::bench {

long Allocations() {
    return g_allocations.load();
}

long CAllocations() {
    return g_cAllocations.load();
}

bool CountsCAllocations() {
    return GW_COUNT_MALLOC != 0;
}

void StartStacks() {
    // Load the unwinder now, outside the frames whose allocations are counted.
    void* warm[2];
    t_inBacktrace = true;
    backtrace(warm, 2);
    t_inBacktrace = false;
    g_keepStacks = true;
}

void StopStacks() {
    g_keepStacks = false;
}

void PauseStacks() {
    ++g_paused;
}

void ResumeStacks() {
    --g_paused;
}

void PrintStacks(std::ostream& out, int top) {
    struct Site {
        const Stack* stack;
        int count;
    };
    const auto same = [](const Stack& a, const Stack& b) {
        return a.depth == b.depth && std::equal(a.frames, a.frames + a.depth, b.frames);
    };
    std::vector<Site> sites;
    for (int i = 0; i < g_stackCount; ++i) {
        const Stack& stack = g_stacks[i];
        auto found = std::find_if(sites.begin(), sites.end(),
                                  [&](const Site& site) { return same(*site.stack, stack); });
        if (found == sites.end()) {
            sites.push_back({&stack, 1});
        } else {
            ++found->count;
        }
    }
    std::stable_sort(sites.begin(), sites.end(),
                     [](const Site& a, const Site& b) { return a.count > b.count; });
    out << "allocation stacks: " << g_stackCount << " kept";
    if (g_stacksMissed > 0) {
        out << " (" << g_stacksMissed << " more not kept: the table is full)";
    }
    out << ", " << sites.size() << " distinct; the " << std::min<size_t>(sites.size(), top)
        << " most frequent:\n";
    for (size_t i = 0; i < sites.size() && i < static_cast<size_t>(top); ++i) {
        const Stack& stack = *sites[i].stack;
        out << "  " << sites[i].count << " x\n";
        char** symbols = backtrace_symbols(stack.frames, stack.depth);
        for (int f = kSkip; f < stack.depth; ++f) {
            out << "      " << (symbols ? Readable(symbols[f]) : std::string("?")) << "\n";
        }
        std::free(symbols);
    }
}

}  // namespace gw::bench
