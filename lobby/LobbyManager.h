#pragma once
// The lobby's one manager (scene 0). At start it copies the bank from the save record into
// GlobalVar::money and has the lobby screen load the talents, the armory and the bank.
// ChangeMoney is the one way a lobby purchase or refund changes the bank: the bank and the
// record stay equal after every call, and the record is written at once.
//
// A payment the bank cannot cover changes nothing and writes nothing; the screen says the
// bank is short. A write that fails keeps the bank and the record in memory and says so;
// the next change writes the whole record again, so nothing is lost while the game runs.
//
// Usage:
//   if (LobbyManager::instance->ChangeMoney(price, MathAction::Minus)) { level += 1; ... }

#include <cstdint>

#include "core/MathAction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class LobbyUI;

class LobbyManager : public Component {
  public:
    static inline Handle<LobbyManager> instance;

    Handle<LobbyUI> lobbyUI;

    // Minus: false, and nothing changes, when the bank holds less than `value`.
    bool ChangeMoney(int32_t value, MathAction mathAction);
    // Writes the save record; false (and the screen says so) when the write failed.
    // Every lobby change that touches the record ends here.
    bool SaveRecord();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace gw
