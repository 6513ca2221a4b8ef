// The preference store reading any prefs.json: it never crashes, and what it writes back
// reads in as the same values (a second write gives the same file).
#include <cstddef>
#include <cstdint>

#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Storage::SetDataFolder(fuzz::ScratchFolder());
    const std::string path = Preferences::FilePath();
    fuzz::WriteWhole(path, data, size);
    Preferences::Reload();
    Preferences::GetInt("Joystickfollower", 1);
    FUZZ_CHECK(Preferences::Flush(), "the preferences could not be written back");
    const std::string first = fuzz::ReadWhole(path);
    Preferences::Reload();
    FUZZ_CHECK(Preferences::Flush(), "the preferences could not be written a second time");
    FUZZ_CHECK(fuzz::ReadWhole(path) == first,
               "preferences written, read and written again changed:\n" + first);
    return 0;
}
