#pragma once
// The start checks of the abilities, before any window opens: the ability content (every
// ability file, the card menu's look, the gun files' upgrade names) must read, and each
// `--ability NAME[:LEVEL]` must name a card ability. Broken content or an unknown name
// stops the game with exit code 2 and says what is wrong (for a name, which ones exist).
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
