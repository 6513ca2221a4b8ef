#pragma once
// Runs the game: the runtime, the scenes, a renderer and the frame loop.

#include <iosfwd>

#include "app/AppOptions.h"

namespace gw {

class Renderer;

// Runs until the window closes or `options.frames` frames have passed; returns the exit code.
int RunGame(const AppOptions& options, Renderer& renderer, std::ostream& err);

// Picks the backend for `options` (null when headless) and runs the game.
int RunGame(const AppOptions& options, std::ostream& err);

}  // namespace gw
