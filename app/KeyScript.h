#pragma once
// A test hook for screenshots and demos of the windowed game: keys pressed at given frames,
// read from the environment variable GUNWAKE_KEYS ("FRAME:KEY,FRAME:KEY", key names as
// KeyName spells them), added to that frame's input record as a press and release.
//
// Usage:
//   GUNWAKE_KEYS="90:Escape" gunwake --frames 120 --screenshot pause.png
//   KeyScript script = KeyScript::FromEnvironment();
//   script.Apply(frame, record);   // after the input source pumped the record

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/InputRecord.h"

namespace gw {

class KeyScript {
  public:
    // Unknown key names and malformed entries are skipped.
    static KeyScript Parse(std::string_view text);
    static KeyScript FromEnvironment();
    void Apply(int64_t frame, InputRecord& record) const;
    bool Empty() const { return presses_.empty(); }

  private:
    struct Press {
        int64_t frame = 0;
        Key key = Key::Unknown;
    };
    std::vector<Press> presses_;
};

}  // namespace gw
