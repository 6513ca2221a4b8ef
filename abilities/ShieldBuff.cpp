/*
 * Gates shield regeneration with two flags: Activate does nothing while shieldIsFull or
 * isDelayTimer is set. LevelUpActivate fills the shield, a hit clears shieldIsFull and starts the
 * Delay sequence, and ticks add points once that has finished. At most one Delay runs at a time.
 */
#include "abilities/ShieldBuff.h"

#include "core/GlobalEventManager.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace gw {
namespace {

PlayerData* Vitals() {
    const Player* player = Player::instance.Get();
    return player ? player->GetPlayerData() : nullptr;
}

}  // namespace

void ShieldBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "shields", shields, 1, 100000);
    recoveryPerTickShields = levels.Int("recoveryPerTickShields", 1, 100000);
    delayRegenerate = levels.Float("delayRegenerate", 0.0f, 600.0f);
}

void ShieldBuff::OnStart() {
    // Both stay subscribed whether or not the card is ever taken.
    GlobalEventManager::OnPlayerTakeDamage.Subscribe(*this, [this] { TakeDamage(); });
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
}

void ShieldBuff::LevelUpActivate() {
    shieldIsFull = true;
    ++level;
    if (PlayerData* data = Vitals()) {
        data->TakeShieldBuff(AtLevel(shields));
    }
}

void ShieldBuff::CalculateCooldown() {
    ReduceCooldown(0, true);
    SetTimer(curCooldown);
}

void ShieldBuff::Activate() {
    if (isDelayTimer || shieldIsFull) {
        return;
    }
    if (PlayerData* data = Vitals()) {
        data->Shield(recoveryPerTickShields, shieldIsFull);
    }
}

void ShieldBuff::TakeDamage() {
    shieldIsFull = false;
    if (!delayCoroutine.Running()) {
        delayCoroutine = StartSequence(Delay());
    } else {
        // A hit 3 s into a 5 s pause therefore leaves a full 5 s to wait, without a second
        // sequence.
        delayTimer = 0.0f;  // the pause counts again from this hit
    }
}

Sequence ShieldBuff::Delay() {
    isDelayTimer = true;
    // The first addition happens in the frame of the hit.
    while (delayTimer < delayRegenerate) {
        delayTimer += Time::DeltaTime();
        co_await NextFrame();
    }
    // The next Delay counts on from this member, so a leftover value would end its loop at once.
    delayTimer = 0.0f;
    isDelayTimer = false;
}

void ShieldBuff::Reset() {
    Buff::Reset();
    shieldIsFull = true;
    // A stopped sequence never reaches its own last lines; without clearing both here,
    // isDelayTimer would keep Activate blocked.
    if (delayCoroutine.Running()) {
        StopSequence(delayCoroutine);
        isDelayTimer = false;
        delayTimer = 0.0f;
    }
}

}  // namespace gw
