#pragma once
// The lobby (scene 0), the first scene at launch. It brings the boot object (the game
// manager with the scene controller and its fader), which survives every later load; a
// lobby entered again finds the boot object already there and its own copy removes itself.

namespace gw {

class Runtime;

struct GameContent;

// `content`: what the game loaded and checked at start; without it (tests) the shipped
// styles are read here.
void BuildLobbyScene(Runtime& runtime, const GameContent* content = nullptr);

}  // namespace gw
