#pragma once
// `gunwake save show [FILE]` and `gunwake save write FILE`: the save record as JSON, for
// players and support. `show` prints the record the game would use (the default path is
// dat.sm in the data folder); `write` reads JSON from standard input, checks every field
// and only then replaces FILE atomically, so bad input never costs a good file.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "core/SaveData.h"

namespace gw {

// Exit codes: 0 done, 1 the file could not be read or written, 2 bad input.
int RunSaveCommand(const AppOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err);

std::string SaveDataToJson(const SaveData& data);
// The record in `text`, or nothing with `error` naming the field and what was expected.
std::optional<SaveData> SaveDataFromJson(const std::string& text, std::string* error);

}  // namespace gw
