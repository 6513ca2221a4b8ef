#pragma once
// The seven game events. Listeners subscribe with their owner and never unsubscribe: a
// listener whose owner is gone (an object of an earlier battle scene) is skipped, so each
// battle simply subscribes again. Listeners run synchronously, in subscription order.
//
// Usage:
//   GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { Dead(); });
//   GlobalEventManager::PlayerDead();

#include "platform/runtime/Event.h"

namespace gw {

class GlobalEventManager {
  public:
    GlobalEventManager() = delete;

    static inline Event<> OnPlayerDead;
    static inline Event<> OnPlayerLevelUp;
    static inline Event<> OnPlayerTakeDamage;
    static inline Event<> OnLevelComplete;
    static inline Event<> OnLevelUIUpdate;
    static inline Event<> OnSizeAbilityModifBuff;
    static inline Event<> OnReducesCDModifBuff;

    static void PlayerDead() { OnPlayerDead.Invoke(); }
    static void PlayerLevelUp() { OnPlayerLevelUp.Invoke(); }
    static void PlayerTakeDamage() { OnPlayerTakeDamage.Invoke(); }
    static void LevelComplete() { OnLevelComplete.Invoke(); }
    static void LevelUIUpdate() { OnLevelUIUpdate.Invoke(); }
    static void SizeAbilityModifBuff() { OnSizeAbilityModifBuff.Invoke(); }
    static void ReducesCDModifBuff() { OnReducesCDModifBuff.Invoke(); }
};

}  // namespace gw
