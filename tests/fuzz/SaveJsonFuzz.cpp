// `gunwake save write`'s JSON reader on any text: it never crashes, whatever it accepts is
// a record the game takes as it is, and `save show`'s JSON of it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SaveCommand.h"
#include "core/SaveData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<SaveData> record = SaveDataFromJson(text, &error);
    if (!record) {
        FUZZ_CHECK(!error.empty(), "refused input comes without a reason");
        return 0;
    }
    FUZZ_CHECK(SaveDataProblem(*record).empty(), "accepted a record the game refuses");
    SaveData copy = *record;
    FUZZ_CHECK(RepairSaveData(copy).empty(), "accepted a record the game would repair");
    std::string again;
    const std::optional<SaveData> shown = SaveDataFromJson(SaveDataToJson(*record), &again);
    FUZZ_CHECK(shown && *shown == *record, "save show's JSON does not read back: " + again);
    return 0;
}
