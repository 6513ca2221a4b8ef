#pragma once
// The abilities of the command line, checked before any window opens: each
// `--ability NAME[:LEVEL]` must name a card ability at a level of 1 to 4. An unknown name
// stops the game with exit code 2 and lists the ones that exist. (The ability content is
// checked with the rest of the game's content, LoadGameContent.)
//
// Usage (RunGame):
//   if (const int code = PrepareAbilities(options, err)) return code;

#include <iosfwd>

#include "app/AppOptions.h"

namespace gw {

// 0 when the game may start; then the battles of this process start with the abilities
// of the command line.
int PrepareAbilities(const AppOptions& options, std::ostream& err);

}  // namespace gw
