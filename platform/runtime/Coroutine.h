#pragma once
// The coroutine library types under one name for every standard library: C++20's
// <coroutine>, or the Coroutines TS header of an older libc++ (the browser toolchain's),
// whose types behave the same for what timed sequences use. Code names them as
// gw::CoroutineHandle<P>, gw::SuspendAlways and gw::NoopCoroutine().

#if __has_include(<coroutine>)
#include <coroutine>
namespace gw {
template <typename Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
inline CoroutineHandle<> NoopCoroutine() noexcept {
    return std::noop_coroutine();
}
}  // namespace gw
#else
#include <experimental/coroutine>
namespace gw {
template <typename Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
inline CoroutineHandle<> NoopCoroutine() noexcept {
    return std::experimental::noop_coroutine();
}
}  // namespace gw
#endif
