#pragma once
// The lobby (scene 0), the first scene at launch. It brings the boot object (the game
// manager with the scene controller and its fader), which survives every later load; a
// lobby entered again finds the boot object already there and its own copy removes itself.

namespace gw {

class Runtime;

void BuildLobbyScene(Runtime& runtime);

}  // namespace gw
