/*
 * Plays whole runs through the frame's input record and writes a JSON line for each. BeforeFrame
 * may add a press, the runtime then runs the frame, and AfterFrame reads the active scene to move
 * `phase_` between Lobby and Battle, or to Done. In the lobby the two planning methods fill
 * `taps_`, which BeforeFrame empties one press at a time with waits between them; in a battle the
 * Autoplay in `battle_` takes over. EnterBattle notes the state a run starts from, and Report sets
 * the outcome beside it.
 */
#include "app/RunBot.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "core/BattleStateHash.h"
#include "core/DamageLedger.h"
#include "core/GameManager.h"
#include "core/GlobalVar.h"
#include "lobby/ArmoryUI.h"
#include "lobby/GunUI.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyUI.h"
#include "lobby/PowerUpUI.h"
#include "lobby/TalentsUI.h"
#include "platform/input/InputRecord.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ProcessMemory.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "scenes/Scenes.h"

namespace gw {
namespace {

// Frames for the lobby's fade-in, for a panel to open, and between BATTLE presses.
constexpr int kLobbySettleFrames = 45;
// Presses in a row land four frames apart: three frames count down, and the fourth presses.
constexpr int kPressFrames = 3;
constexpr int kBattleRetryFrames = 240;
// A lobby visit buys at most this many levels: the loop cannot spin on a purchase that
// never lands.
constexpr int kMaxPurchasesPerVisit = 400;

// Searches depth first and returns the first match below `parent`, or null. `parent` itself is not
// tested.
GameObject* ChildNamed(GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().Children()) {
        GameObject& object = child->gameObject();
        if (object.Name() == name) {
            return &object;
        }
        if (GameObject* found = ChildNamed(object, name)) {
            return found;
        }
    }
    return nullptr;
}

LobbyUI* Lobby() {
    LobbyManager* lobby = LobbyManager::instance.Get();
    return lobby ? lobby->lobbyUI.Get() : nullptr;
}

std::string Levels(const std::vector<int32_t>& levels) {
    return nlohmann::json(levels).dump();
}

// Keeps three decimals: 12.34567 becomes 12346 / 1000 = 12.346.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

// Keeps references to `runtime` and `out`, which must outlive the bot. A `runs` below 1 still
// plays one run.
RunBot::RunBot(Runtime& runtime, int runs, uint32_t seed, int gun, std::ostream& out,
               std::function<SoakCounts()> counter)
    : runtime_(runtime),
      runs_(std::max(1, runs)),
      seed_(seed),
      out_(out),
      gunAsked_(gun),
      counter_(std::move(counter)) {
    runStart_ = std::chrono::steady_clock::now();
    wait_ = kLobbySettleFrames;
    if (runtime_.ActiveSceneIndex() == kBattleScene) {
        EnterBattle();  // a battle asked for on the command line (--ability)
    }
}

// Defaulted here because the header only declares Autoplay, and the unique_ptr needs its full type
// to destroy it.
RunBot::~RunBot() = default;

// Picks a purchase and queues its presses without touching the bank or a level itself. Those
// change when the presses land, and BeforeFrame plans again once the queue is empty.
bool RunBot::PlanPurchase() {
    LobbyUI* ui = Lobby();
    ArmoryUI* armory = ui ? ui->armoryUI.Get() : nullptr;
    TalentsUI* talents = ui ? ui->talentsUI.Get() : nullptr;
    const GameManager* boot = GameManager::instance.Get();
    // Each way out with false resets the count, so the next visit has its full allowance.
    if (!armory || !talents || !boot || purchases_ >= kMaxPurchasesPerVisit) {
        purchases_ = 0;
        return false;
    }
    const int bank = GlobalVar::money;
    int32_t best = std::numeric_limits<int32_t>::max();
    int choice = -2;  // -1: the gun; 0..9: a talent
    const int gun = gunAsked_ >= 0 ? gunAsked_ : boot->saveData.selectedGun;
    if (gun >= 0 && static_cast<size_t>(gun) < armory->gunsLevel.size()) {
        const GunUI* card = armory->guns[static_cast<size_t>(gun)].Get();
        const int32_t level = armory->gunsLevel[static_cast<size_t>(gun)];
        if (card && level < armory->maxLevel && card->Price(level) <= bank) {
            best = card->Price(level);
            choice = -1;
        }
    }
    // The strict `<` keeps the earlier choice on a tie. With a bank of 500, the gun at 300 and
    // talents at 300, 200 and 200, `best` starts at 300, drops to 200 at talent 1 and stays there,
    // so `choice` ends as 1.
    for (size_t i = 0; i < talents->powerUpUi.size() && i < talents->talentLevel.size(); ++i) {
        const PowerUpUI* card = talents->powerUpUi[i].Get();
        const int32_t level = talents->talentLevel[i];
        // The cast turns a negative level into a huge index, so such a level is skipped and not
        // looked up in `cost`.
        if (!card || level >= card->TopLevel() || static_cast<size_t>(level) >= card->cost.size()) {
            continue;
        }
        const int32_t price = card->cost[static_cast<size_t>(level)];
        if (price <= bank && price < best) {
            best = price;
            choice = static_cast<int>(i);
        }
    }
    if (choice == -2) {
        purchases_ = 0;
        return false;
    }
    ++purchases_;
    Runtime* runtime = &runtime_;
    // The finder runs frames later, when the locals here are gone, so it holds its own copy of the
    // name.
    auto named = [runtime](std::string name) {
        return [runtime, name]() { return runtime->FindObject(name); };
    };
    if (choice == -1) {
        taps_.push_back(named("ArmoryButton"));
        // Goes through Lobby() again when its turn comes instead of keeping the card found above.
        // The button is searched for inside this gun's card because the talents' purchase uses the
        // same button name.
        taps_.push_back([gun]() -> GameObject* {
            LobbyUI* lobby = Lobby();
            ArmoryUI* a = lobby ? lobby->armoryUI.Get() : nullptr;
            GunUI* card = a ? a->guns[static_cast<size_t>(gun)].Get() : nullptr;
            return card ? ChildNamed(card->gameObject(), "BuyButton") : nullptr;
        });
    } else {
        taps_.push_back(named("TalentsButton"));
        taps_.push_back([choice]() -> GameObject* {
            LobbyUI* lobby = Lobby();
            TalentsUI* t = lobby ? lobby->talentsUI.Get() : nullptr;
            PowerUpUI* card = t ? t->powerUpUi[static_cast<size_t>(choice)].Get() : nullptr;
            return card ? &card->gameObject() : nullptr;
        });
        taps_.push_back(named("BuyButton"));
    }
    taps_.push_back(named("BackButton"));
    return true;
}

bool RunBot::PlanGunChoice() {
    LobbyUI* ui = Lobby();
    ArmoryUI* armory = ui ? ui->armoryUI.Get() : nullptr;
    const auto gun = static_cast<size_t>(gunAsked_);
    // A `gunAsked_` of -1 became a huge index in the cast above, so the range tests must stand
    // before `gunsLevel[gun]` is read.
    if (gunChosen_ || !armory || gunAsked_ < 0 || gun >= armory->gunsLevel.size() ||
        armory->gunsLevel[gun] < SaveData::kUnlockedGunLevel ||
        static_cast<size_t>(armory->curGun) == gun) {
        return false;
    }
    gunChosen_ = true;  // once a visit, so a press that does not land cannot loop
    taps_.push_back([this]() { return runtime_.FindObject("ArmoryButton"); });
    taps_.push_back([gun]() -> GameObject* {
        LobbyUI* lobby = Lobby();
        ArmoryUI* a = lobby ? lobby->armoryUI.Get() : nullptr;
        GunUI* card = a ? a->guns[gun].Get() : nullptr;
        return card ? &card->gameObject() : nullptr;
    });
    taps_.push_back([this]() { return runtime_.FindObject("BackButton"); });
    return true;
}

void RunBot::BeforeFrame(InputRecord& record) {
    if (phase_ == Phase::Battle) {
        battle_->BeforeFrame(record);
        return;
    }
    if (phase_ != Phase::Lobby || runtime_.ActiveSceneIndex() != kLobbyScene) {
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Runs left to right: a purchase first, then the gun choice, and BATTLE only when neither
    // queued a press. `battlePressed_` keeps the call after that press from planning again at
    // once.
    if (taps_.empty() && !battlePressed_ && !PlanPurchase() && !PlanGunChoice()) {
        taps_.push_back([this]() { return runtime_.FindObject("BattleButton"); });
        battlePressed_ = true;
        if (counter_) {
            lobbyNow_ = counter_();  // the lobby settled, every purchase made
        }
    }
    if (taps_.empty()) {
        // BATTLE was pressed and the fade is under way; press again should it be lost.
        battlePressed_ = false;
        // After this wait planning starts from the top, so a purchase may come before BATTLE is
        // pressed again.
        wait_ = kBattleRetryFrames;
        return;
    }
    // Leaves the queue whether or not its object is found, so a panel that did not open costs a
    // press and does not stop the bot.
    const std::function<GameObject*()> find = taps_.front();
    taps_.pop_front();
    if (GameObject* object = find()) {
        TapInto(record, *object);
    }
    wait_ = kPressFrames;
}

// Notes the levels and the bank after the lobby's purchases, because Report runs later and needs
// them as they were at the start. Without a GameManager the levels are "[]", which Report can
// still parse.
void RunBot::EnterBattle() {
    const GameManager* boot = GameManager::instance.Get();
    const int gun = boot ? boot->saveData.selectedGun : 0;
    gun_ = GunName(gun);
    startTalents_ = boot ? Levels(boot->saveData.talentLevel) : "[]";
    startGuns_ = boot ? Levels(boot->saveData.gunLevel) : "[]";
    bankAtStart_ = GlobalVar::money;
    battle_ = std::make_unique<Autoplay>(gun_);
    battle_->Start(runtime_);
    taps_.clear();
    if (counter_) {
        battleNow_ = counter_();
    }
    phase_ = Phase::Battle;
}

bool RunBot::AfterFrame() {
    switch (phase_) {
        case Phase::Lobby:
            if (runtime_.ActiveSceneIndex() == kBattleScene) {
                EnterBattle();
            }
            return false;
        case Phase::Battle:
            if (!battle_->AfterFrame()) {
                return false;
            }
            // Reads the Autoplay's statistics and the current `run_`, so it must come before the
            // reset and the increment.
            Report();
            battle_.reset();
            // With `runs_` at 3, `run_` becomes 2, 3 and then 4, and 4 > 3 ends the work. A battle
            // that does not lead back to the lobby ends it too.
            if (++run_ > runs_ || runtime_.ActiveSceneIndex() != kLobbyScene) {
                phase_ = Phase::Done;
                return true;
            }
            phase_ = Phase::Lobby;
            battlePressed_ = false;
            gunChosen_ = false;
            wait_ = kLobbySettleFrames;
            return false;
        case Phase::Done:
            return true;
    }
    return true;
}

// A cut in a later lobby visit prints nothing, since `reported_` is no longer 0. The final Done
// makes a second call print nothing either.
void RunBot::Finish() {
    // A run cut short in the lobby still says which gun it was to carry.
    if (phase_ == Phase::Lobby && reported_ == 0) {
        const GameManager* boot = GameManager::instance.Get();
        gun_ = GunName(gunAsked_ >= 0 ? gunAsked_ : boot ? boot->saveData.selectedGun : 0);
        startTalents_ = boot ? Levels(boot->saveData.talentLevel) : "[]";
        startGuns_ = boot ? Levels(boot->saveData.gunLevel) : "[]";
        Report();
    } else if (phase_ == Phase::Battle && battle_) {
        Report();
        battle_.reset();
    }
    phase_ = Phase::Done;
}

// Finish also calls this without a battle; the statistics are then the defaults, and the hash
// comes straight from BattleStateHashHex().
void RunBot::Report() {
    const AutoplayStats idle;  // no battle yet
    const AutoplayStats& stats = battle_ ? battle_->Stats() : idle;
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const DamageLedger::Line& line : DamageLedger::Battle().Lines()) {
        if (line.hits > 0) {
            damage[std::string(line.Name())] = line.damage;
        }
    }
    const auto now = std::chrono::steady_clock::now();
    nlohmann::ordered_json j;
    j["seed"] = seed_;
    j["run"] = run_;
    j["gun"] = gun_;
    j["result"] = stats.result;
    j["levelTime"] = Rounded(stats.levelTime);
    j["firstLevelUp"] = Rounded(stats.firstLevelUp);
    j["kills"] = stats.kills;
    j["characterLevel"] = stats.characterLevel;
    // What the run banked (coins, chests, the win's bonus), and the coins alone.
    j["money"] = GlobalVar::money - bankAtStart_;
    j["coins"] = stats.money;
    j["bank"] = GlobalVar::money;
    j["talentLevels"] = nlohmann::json::parse(startTalents_);
    j["gunLevels"] = nlohmann::json::parse(startGuns_);
    j["damage"] = damage;
    j["frames"] = stats.frames;
    j["hash"] = battle_ ? battle_->EndHash() : BattleStateHashHex();
    // Measured from the previous line, or from construction for the first, so the lobby visit
    // before the battle is included.
    j["wallSeconds"] = Rounded(std::chrono::duration<double>(now - runStart_).count());
    j["peakEnemies"] = stats.peakEnemies;
    j["peakResidentKiB"] = PeakResidentKiB();
    j["cardsTaken"] = stats.cardsTaken;
    j["abilities"] = nlohmann::ordered_json::parse(stats.abilities, nullptr, false);
    if (counter_) {
        j["lobby"] = nlohmann::ordered_json::parse(SoakCountsJson(lobbyNow_));
        j["battle"] = nlohmann::ordered_json::parse(SoakCountsJson(battleNow_));
    }
    // The flush puts a finished run's line out at once, so it is not lost if the process dies in a
    // later run.
    out_ << j.dump() << std::endl;
    runStart_ = now;
    ++reported_;
}

}  // namespace gw
