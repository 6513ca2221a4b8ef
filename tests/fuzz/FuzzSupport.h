#pragma once
// What the fuzz targets share: a scratch folder of their own, a quiet log, and a check that
// stops the run with a message (libFuzzer then keeps the input that caused it).
//
// Usage:
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       fuzz::QuietLog();
//       FUZZ_CHECK(result.ok, "a record we wrote does not read back");
//   }

#include <cstddef>
#include <cstdint>
#include <string>

namespace gw::fuzz {

// A folder made for this process (in /dev/shm where there is one, so the atomic writes'
// flushes cost nothing), removed when it exits.
const std::string& ScratchFolder();

// Writes `size` bytes to `path`, replacing it.
void WriteWhole(const std::string& path, const uint8_t* data, size_t size);
std::string ReadWhole(const std::string& path);

// Log lines are collected and thrown away instead of printed, run after run.
void QuietLog();

[[noreturn]] void Fail(const char* file, int line, const std::string& what);

}  // namespace gw::fuzz

#define FUZZ_CHECK(condition, what)                                  \
    do {                                                             \
        if (!(condition)) {                                          \
            ::gw::fuzz::Fail(__FILE__, __LINE__, std::string(what)); \
        }                                                            \
    } while (false)
