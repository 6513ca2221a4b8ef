#include "app/Autoplay.h"

#include "abilities/BuffController.h"
#include "abilities/BuffUI.h"
#include "app/AutoplayCards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/BattleStateHash.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/Spawner.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/PortableMath.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ProcessMemory.h"
#include "platform/runtime/Runtime.h"
#include "player/Money.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/PoolMoney.h"
#include "scenes/Scenes.h"
#include "world/LevelChest.h"
#include "world/LevelReward.h"
#include "world/LevelUI.h"

namespace gw {

// Hears the end of the battle for the bot; lives and dies with the battle scene.
class AutoplayProbe : public Component {
  public:
    Autoplay* bot = nullptr;
    void OnCreate() override {
        GlobalEventManager::OnLevelComplete.Subscribe(*this, [this] { bot->complete_ = true; });
        GlobalEventManager::OnPlayerDead.Subscribe(*this, [this] { bot->failed_ = true; });
    }
};

namespace {

// Enemies closer than this push the steering; the crowd beyond is left to the arms.
constexpr float kCrowdRadius = 9.0f;
// The heading off the straight flight from the crowd: near 90° the crowd stays inside the
// arms' sight fans (which cover the front and the sides), below it the bot gains distance.
constexpr float kStrafeDegrees = 78.0f;
// Coins are fetched only while no enemy is this close.
constexpr float kSafeDistance = 3.0f;
constexpr float kCoinRadius = 8.0f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

Vec3 Turn(Vec3 v, float degrees) {
    const float a = degrees * kDegToRad;
    const float c = Math::Cos(a);
    const float s = Math::Sin(a);
    return {v.x * c - v.z * s, 0.0f, v.x * s + v.z * c};
}

}  // namespace

Autoplay::Autoplay(std::string gunName) : gun_(std::move(gunName)) {}

Autoplay::~Autoplay() = default;

void Autoplay::Start(Runtime& runtime) {
    runtime_ = &runtime;
    Runtime::BuildScope scope(runtime);
    runtime.CreateObject("AutoplayProbe").AddComponent<AutoplayProbe>().bot = this;
}

Vec2 Autoplay::Steer() const {
    const Player* player = Player::instance.Get();
    if (!player || GlobalVar::playerDead) {
        return {0.0f, 0.0f};
    }
    const Vec3 p = Flat(player->CurrentPosition());
    Vec3 away{0.0f};
    float nearest = 1e30f;
    Vec3 toNearest{0.0f};
    if (const EnemyManager* registry = EnemyManager::instance.Get()) {
        for (const Handle<Enemy>& handle : registry->onScene) {
            const Enemy* enemy = handle.Get();
            if (!enemy || enemy->isDead || !enemy->gameObject().ActiveInHierarchy()) {
                continue;
            }
            const Vec3 d = p - Flat(enemy->transform().Position());
            const float d2 = Dot(d, d);
            if (d2 < nearest) {
                nearest = d2;
                toNearest = -d;
            }
            if (d2 < kCrowdRadius * kCrowdRadius) {
                away += d / std::max(d2, 0.25f);
            }
        }
    }
    Vec3 dir{0.0f};
    if (Length(away) > 1e-4f) {
        dir = Turn(Normalized(away), strafeLeft_ ? kStrafeDegrees : -kStrafeDegrees);
    } else if (nearest < 1e29f) {
        // Nothing close: walk towards the nearest enemy, so the arms find it.
        dir = Normalized(toNearest) * 0.6f;
    }
    if (nearest > kSafeDistance * kSafeDistance) {
        const LevelManager* level = LevelManager::instance.Get();
        const PoolMoney* coins = level ? level->poolMoney.Get() : nullptr;
        float best = kCoinRadius * kCoinRadius;
        Vec3 toCoin{0.0f};
        if (coins) {
            for (const Handle<Money>& handle : coins->moneys) {
                const Money* coin = handle.Get();
                if (!coin || !coin->gameObject().ActiveInHierarchy()) {
                    continue;
                }
                const Vec3 d = Flat(coin->transform().Position()) - p;
                const float d2 = Dot(d, d);
                if (d2 < best) {
                    best = d2;
                    toCoin = d;
                }
            }
        }
        if (Length(toCoin) > 1e-4f) {
            dir += Normalized(toCoin);
        }
    }
    const float length = Length(dir);
    if (length > 1.0f) {
        dir /= length;
    }
    return {dir.x, dir.z};
}

void Autoplay::BeforeFrame(InputRecord& record) {
    record.padStick = StickFor(Steer());
    TakeCard(record);
    OpenChest(record);
    if (wantContinue_) {
        wantContinue_ = false;
        if (const GameObject* button =
                runtime_ ? runtime_->FindObject("ContinueButton") : nullptr) {
            pressedContinue_ = TapInto(record, *button);
        }
    }
}

Vec2 StickFor(Vec2 axes) {
    // The stick's radial dead zone rescales what it is fed; feeding the inverse makes the
    // axes the game reads exactly the steering, through the record a replay stores.
    const float length = Length(Vec3{axes.x, axes.y, 0.0f});
    if (length <= 1e-6f) {
        return {0.0f, 0.0f};
    }
    const float dz = Input::gamepadDeadZone;
    const float fed = std::min(1.0f, dz + std::min(length, 1.0f) * (1.0f - dz));
    return axes * (fed / length);
}

bool TapInto(InputRecord& record, const GameObject& object) {
    ScriptedInput script(Input::ScreenSize());
    Vec2 window{0.0f};
    if (!script.CenterOf(object, &window)) {
        return false;
    }
    const Vec2 screen = Input::ScreenSize();
    const Vec2 canvas = PixelsToCanvas({window.x, screen.y - window.y}, screen);
    record.PointerDown(0, canvas);
    record.PointerUp(0, canvas);
    return true;
}

void Autoplay::OpenChest(InputRecord& record) {
    // The chest screen's one button, through Enter as a player's key: down for one frame,
    // then up. It opens the chest and, once the rewards are given, closes the screen.
    if (pressedChest_) {
        record.KeyUp(Key::Enter);
        pressedChest_ = false;
        return;
    }
    const PlayerData* vitals = nullptr;
    if (const Player* player = Player::instance.Get()) {
        vitals = player->GetPlayerData();
    }
    const LevelChest* chest = vitals ? vitals->levelChest.Get() : nullptr;
    const GameObject* button = chest ? chest->openButtonGO.Get() : nullptr;
    if (chest && chest->IsShown() && button && button->ActiveSelf()) {
        record.KeyDown(Key::Enter);
        pressedChest_ = true;
    }
}

void Autoplay::TakeCard(InputRecord& record) {
    // Through the keys a player has: down for one frame, then up.
    constexpr Key kCardKeys[] = {Key::Num1, Key::Num2, Key::Num3};
    if (pressedCard_ >= 0) {
        record.KeyUp(kCardKeys[pressedCard_]);
        pressedCard_ = -1;
        return;
    }
    const Player* player = Player::instance.Get();
    const BuffController* controller = player ? player->GetBuffController() : nullptr;
    const BuffUI* menu = controller ? controller->buffUI.Get() : nullptr;
    if (!menu || !menu->IsShown()) {
        return;
    }
    std::vector<Buff*> cards;
    for (const Handle<Buff>& card : menu->lastRandomBuffs) {
        cards.push_back(card.Get());
    }
    const int choice = ChooseCard(cards);
    if (choice >= 0 && choice < 3) {
        record.KeyDown(kCardKeys[choice]);
        pressedCard_ = choice;
        ++stats_.cardsTaken;
    }
}

bool Autoplay::AfterFrame() {
    ++stats_.frames;
    // Circling one way for ever drifts into the same crowd; change hands now and then.
    if (++stuckFrames_ >= 900) {
        stuckFrames_ = 0;
        strafeLeft_ = !strafeLeft_;
    }
    if (const EnemyManager* registry = EnemyManager::instance.Get()) {
        stats_.peakEnemies = std::max(stats_.peakEnemies, registry->Count());
        if (const Spawner* spawner = registry->GetSpawner()) {
            stats_.levelTime = spawner->timer;
        }
    }
    stats_.kills = GlobalVar::levelKills;
    stats_.characterLevel = GlobalVar::playerLevel;
    if (stats_.firstLevelUp < 0.0f && GlobalVar::playerLevel >= 2) {
        stats_.firstLevelUp = stats_.levelTime;
    }
    stats_.money = GlobalVar::levelRewardedMoney;
    // The death resets every ability: keep what the character carried while it lived.
    if (!GlobalVar::playerDead) {
        if (const Player* player = Player::instance.Get()) {
            if (const BuffController* controller = player->GetBuffController()) {
                // Only a card changes the levels: rebuilding the text every frame was
                // most of the bot's own allocations.
                if (const uint64_t levels = TakenAbilitiesSignature(*controller);
                    levels != abilitiesSignature_) {
                    abilitiesSignature_ = levels;
                    stats_.abilities = TakenAbilitiesJson(*controller);
                }
            }
        }
    }
    if (!complete_ && !failed_) {
        return false;
    }
    if (endHash_.empty()) {
        stats_.result = complete_ ? "complete" : "failed";
        endHash_ = BattleStateHashHex();
    }
    return LeaveBattle();
}

bool Autoplay::LeaveBattle() {
    // Long enough for the end panel's delay and the fade back; a panel that never shows
    // must not keep the bot in the battle for ever.
    constexpr int32_t kMaxFramesAfterEnd = 60 * 20;
    if (!runtime_ || runtime_->ActiveSceneIndex() == kLobbyScene ||
        ++framesSinceEnd_ > kMaxFramesAfterEnd) {
        return true;
    }
    const LevelUI* ui = LevelUI::instance.Get();
    const LevelReward* reward = ui ? ui->levelReward.Get() : nullptr;
    if (!reward) {
        return true;  // a battle without screens has nothing to press
    }
    if (!pressedContinue_ && reward->Paid()) {
        wantContinue_ = true;  // pressed in the next frame's record
    }
    return false;
}

std::string Autoplay::EndHash() const {
    return endHash_.empty() ? BattleStateHashHex() : endHash_;
}

std::string Autoplay::ReportJson(uint32_t seed, double wallSeconds,
                                 const std::string& stateHash) const {
    const std::string& hash = endHash_.empty() ? stateHash : endHash_;
    char line[640];
    std::snprintf(line, sizeof line,
                  "{\"seed\":%u,\"gun\":\"%s\",\"result\":\"%s\",\"levelTime\":%.3f,"
                  "\"kills\":%d,\"characterLevel\":%d,\"money\":%d,\"frames\":%lld,"
                  "\"wallSeconds\":%.3f,\"peakEnemies\":%d,\"peakResidentKiB\":%lld,"
                  "\"hash\":\"%s\",\"cardsTaken\":%d,\"abilities\":",
                  seed, gun_.c_str(), stats_.result.c_str(), static_cast<double>(stats_.levelTime),
                  stats_.kills, stats_.characterLevel, stats_.money,
                  static_cast<long long>(stats_.frames), wallSeconds, stats_.peakEnemies,
                  static_cast<long long>(PeakResidentKiB()), hash.c_str(), stats_.cardsTaken);
    return line + stats_.abilities + "}";
}

}  // namespace gw
