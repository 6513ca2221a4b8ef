// The save file reader on any bytes: it never crashes, and whatever it accepts the game can
// repair, write and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveFormat.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const SaveDecodeResult decoded = DecodeSaveData(bytes);
    if (!decoded.data) {
        FUZZ_CHECK(!decoded.error.empty(), "a refused file comes without a reason");
        return 0;
    }
    SaveData record = *decoded.data;
    RepairSaveData(record);
    FUZZ_CHECK(SaveDataProblem(record).empty(),
               "a repaired record is still refused: " + SaveDataProblem(record));
    FUZZ_CHECK(RepairSaveData(record).empty(), "a repaired record needs repairs again");
    const SaveDecodeResult again = DecodeSaveData(EncodeSaveData(record));
    FUZZ_CHECK(again.data && *again.data == record,
               "a record we wrote does not read back the same: " + again.error);
    FUZZ_CHECK(again.notes.empty(), "the game's own encoding comes with notes");
    return 0;
}
