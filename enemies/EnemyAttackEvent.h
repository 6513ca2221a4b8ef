#pragma once
// Called by the strike animation at its hit frame: the character takes the enemy's strike.
// No distance test here, so a strike whose animation has started lands even if the
// character has stepped away meanwhile.

#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"

namespace gw {

class Enemy;

class EnemyAttackEvent : public Component {
  public:
    Handle<Enemy> enemy;

    void Attack();
};

}  // namespace gw
