/*
 * Gives a fuzz process one scratch folder, made on the first call of ScratchFolder and deleted by
 * an exit handler registered in that same call, along with helpers that read and write whole files
 * there. Fail and MakeScratch end in abort, which runs no exit handlers, so a run stopped by a
 * failed check leaves its folder on disk.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/runtime/Log.h"

namespace gw::fuzz {
namespace {

std::string MakeScratch() {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    // mkdtemp rewrites the six X's in place, so on success this same string is the finished path.
    std::string pattern = std::string(base) + "/gunwake-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("gunwake fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

void RemoveScratch() {
    std::error_code ec;
    // The error_code overload reports a failed removal in ec; an exception leaving an exit handler
    // would end in std::terminate.
    std::filesystem::remove_all(ScratchFolder(), ec);
}

}  // namespace

const std::string& ScratchFolder() {
    // Never destroyed: the exit handler that removes the folder runs after static strings
    // are gone.
    static const std::string* folder = [] {
        auto* made = new std::string(MakeScratch());
        std::atexit(RemoveScratch);
        return made;
    }();
    return *folder;
}

void WriteWhole(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void QuietLog() {
    static LogCapture capture;
    capture.Clear();
}

void Fail(const char* file, int line, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what.c_str());
    std::abort();
}

}  // namespace gw::fuzz
