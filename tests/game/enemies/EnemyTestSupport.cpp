/*
 * Builds the small battle that the enemy tests run in, along with the kinds, templates and scratch
 * folder they share. The rig's constructor resets the global state, puts the managers, pools and
 * character together in one build scope, lets the caller add to the scene, and only then runs the
 * first frame. Tests then add enemies with Spawn and read the outcome by counting what is active
 * in the pools. AddSpawnerScene belongs in the caller's configure step, where the spawner exists
 * but has not started.
 */
#include "game/enemies/EnemyTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/GlobalVar.h"
#include "enemies/EnemyAI.h"
#include "platform/content/Content.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/Chest.h"
#include "player/Money.h"
#include "world/DamageText.h"

namespace gw::test {

// Makes the folder and points the storage at it. The preferences are reloaded last, so they are
// read from the new folder and not kept from the previous one.
ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-enemies-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
    // afterwards the same string holds the real path.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
    Storage::SetDataFolder(path_);
    Preferences::Reload();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test program.
    std::filesystem::remove_all(path_, ec);
    Storage::SetDataFolder("");
}

// These values are static and outlive a single test, so without this a kill or a pause from one
// test would reach the next.
void ResetBattleStatics() {
    GlobalVar::paused = false;
    GlobalVar::playerDead = false;
    GlobalVar::playerLevel = 1;
    GlobalVar::levelKills = 0;
    GlobalVar::levelRewardedMoney = 0;
    GlobalVar::bossesKilled = 0;
    GlobalVar::talentModifs.assign(10, 0);
    // A fixed seed makes the random choices repeat from run to run.
    GlobalVar::SetSeed(7);
    GlobalVar::Init();
}

// The numbers are fixed because tests compare against them, such as the 3 money and 7 experience
// on a dropped coin. The shape comes from the shipped models, so the content folder has to be
// readable.
EnemyKindContent TestKind(int maxHealth, bool boss) {
    EnemyKindContent kind;
    kind.name = boss ? "testBoss" : "testMob";
    kind.maxHealth = maxHealth;
    kind.speed = 2.0f;
    kind.experience = 7;
    kind.money = 3;
    kind.damage = 10;
    kind.attackDistance = 0.9f;
    kind.attackSpeed = 1.0f;
    kind.boss = boss;
    kind.radius = 0.3f;
    kind.height = 1.4f;
    kind.mass = 1.0f;
    kind.look = {boss ? "ogre" : "goblin", 1.0f, Color::FromBytes(120, 160, 60), Color::Black()};
    kind.flashColor = Color::White();
    kind.deadColor = Color::FromBytes(40, 40, 40);
    kind.barHeight = 2.5f;
    std::string error;
    if (!LoadEnemyShape(ContentFolder() + "/models/" + kind.look.shape + ".json", kind.shape,
                        error)) {
        // Throws because this function returns a value, which rules out a fatal test assertion.
        // The message is the loader's own.
        throw std::runtime_error(error);
    }
    return kind;
}

namespace {

// The label and image sit on the number's own object and are linked here. LastNumber later reads
// the text through that link.
Template NumberTemplate() {
    return Template("number", [](GameObject& root) {
        DamageText& text = root.AddComponent<DamageText>();
        text.damageText = root.AddComponent<Label>();
        text.iconTypeDamage = root.AddComponent<Image>();
    });
}

// The collider is a trigger and is also linked into the component, as it is for the chest below.
Template CoinTemplate() {
    return Template("coin", [](GameObject& root) {
        Money& coin = root.AddComponent<Money>();
        SphereCollider& volume = root.AddComponent<SphereCollider>(0.2f);
        volume.SetTrigger(true);
        coin.sphereCollider = volume;
    });
}

Template ChestTemplate() {
    return Template("chest", [](GameObject& root) {
        Chest& chest = root.AddComponent<Chest>();
        SphereCollider& volume = root.AddComponent<SphereCollider>(0.3f);
        volume.SetTrigger(true);
        chest.sphereCollider = volume;
    });
}

}  // namespace

BattleRig::BattleRig(int bosses, const std::function<void(BattleRig&)>& configure) {
    ResetBattleStatics();
    runtime.SetPhysics(&physics);
    physics.Layers().SetName(kEnemyLayer, "Enemy");
    physics.Layers().SetName(kRespawnLayer, "Respawn");
    {
        // The scope covers the whole assembly and ends with the braces, before the first frame is
        // run. Pool sizes and prefabs are therefore set before anything starts.
        Runtime::BuildScope scope(runtime);
        level = &CreateLevelManager(runtime);
        GameObject& numbersObject = runtime.CreateObject("DamageNumbers");
        numbers = &numbersObject.AddComponent<DamageTextSpawner>();
        numbers->count = 8;
        numbers->damageTextPrefab = NumberTemplate();
        numbers->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
        numbers->icons = {"", "crit", "fire"};
        GameObject& pools = runtime.CreateObject("Pools");
        coins = &pools.AddComponent<PoolMoney>();
        coins->count = 8;
        coins->moneyPrefab = CoinTemplate();
        chests = &pools.AddComponent<PoolChest>();
        chests->count = 4;
        chests->chestPrefab = ChestTemplate();
        GameObject& managerObject = runtime.CreateObject("EnemyManager");
        registry = &managerObject.AddComponent<EnemyManager>();
        spawner = &managerObject.AddComponent<Spawner>();
        registry->spawner = *spawner;
        // These entries only give the level its number of bosses. Their template is empty and
        // their time of 1e6 seconds is over eleven days, so the spawner's clock does not get to
        // them in a test.
        for (int i = 0; i < bosses; ++i) {
            spawner->enemyData.bosses.push_back({Template(), 1e6f});
        }
        GameObject& character = runtime.CreateObject("Player");
        player = &character.AddComponent<Player>();
        vitals = &character.AddComponent<PlayerData>();
        player->playerData = *vitals;
        level->enemyManager = *registry;
        level->damageTextSpawner = *numbers;
        level->poolMoney = *coins;
        level->poolChest = *chests;
        // Runs once all the links above are set, so the caller may use any part of the rig or
        // replace the boss list.
        if (configure) {
            configure(*this);
        }
    }
    runtime.RunFrames(1);  // starts: the character's reset, the spawner's clock
}

// Copies the kind, aims it at the character and then registers it. Passing false for registered
// gives an enemy the registry has not met. The returned reference is good only while the enemy
// exists, and a regular mob is destroyed a second after its death, so keep a Handle beyond that.
Enemy& BattleRig::Spawn(const EnemyKindContent& kind, Vec3 position, AIType aiType,
                        bool registered) {
    GameObject& copy =
        runtime.Instantiate(MakeEnemyTemplate(kind, kEnemyLayer), position, IdentityQuat());
    Enemy& enemy = *copy.GetComponent<Enemy>();
    enemy.Init(player->transform(), aiType);
    if (registered) {
        registry->AddEnemy(enemy);
    }
    return enemy;
}

int BattleRig::VisibleNumbers() const {
    int n = 0;
    for (const Handle<DamageText>& text : numbers->damageTexts) {
        // The condition covers the whole test before the question mark, so an empty handle counts
        // as 0 and is not followed.
        n += text && text->gameObject().ActiveSelf() ? 1 : 0;
    }
    return n;
}

// Returns the text of the visible number with the smallest timer, that is, the one shown last:
// with timers of 0.30 and 0.02 the second wins. On a tie the earlier in the list is kept, and with
// nothing visible the result is empty.
std::string BattleRig::LastNumber() const {
    // The ring's newest entry sits just before the next one to be taken.
    const DamageText* newest = nullptr;
    double best = -1.0;
    for (const Handle<DamageText>& text : numbers->damageTexts) {
        if (text && text->gameObject().ActiveSelf() && text->timer >= 0.0f) {
            const double age = text->timer;
            if (!newest || age < best) {
                newest = text.Get();
                best = age;
            }
        }
    }
    if (!newest) {
        return "";
    }
    const Label* label = newest->damageText.Get();
    return label ? label->GetText() : "";
}

int BattleRig::ActiveCoins() const {
    int n = 0;
    for (const Handle<Money>& coin : coins->moneys) {
        n += coin && coin->gameObject().ActiveSelf() ? 1 : 0;
    }
    return n;
}

int BattleRig::ActiveChests() const {
    int n = 0;
    for (const Handle<Chest>& chest : chests->chests) {
        n += chest && chest->gameObject().ActiveSelf() ? 1 : 0;
    }
    return n;
}

// A bare enemy with 10 health and an AI but no model, so it needs no content files. It suits tests
// that care about where and when enemies appear.
Template PlainEnemyTemplate(const std::string& name, bool boss) {
    return Template(name, [boss](GameObject& root) {
        Enemy& enemy =
            boss ? static_cast<Enemy&>(root.AddComponent<EnemyBoss>()) : root.AddComponent<Enemy>();
        enemy.maxHealth = 10;
        enemy.enemyAI = root.AddComponent<EnemyAI>();
    });
}

void AddSpawnerScene(BattleRig& rig, int points, int ghosts, int flowers, int dragons) {
    Runtime& rt = rig.runtime;
    Spawner& s = *rig.spawner;
    // Places a point on the ground by radius and angle, measured from the x axis towards z. A
    // radius of 15 at 90 degrees gives about (0, 0, 15).
    auto point = [&rt](const char* name, float radius, float degrees) -> GameObject& {
        GameObject& p = rt.CreateObject(name);
        const float a = degrees * kDegToRad;
        p.transform().SetPosition({radius * std::cos(a), 0.0f, radius * std::sin(a)});
        return p;
    };
    for (int i = 0; i < points; ++i) {
        // The product is a float before it is divided, so the angles are not cut to whole numbers.
        // Four points stand at 0, 90, 180 and 270 degrees.
        s.spawnPoints.emplace_back(point("SpawnPoint", 15.0f, 360.0f * i / points));
    }
    // Start and end of the same index share an angle, so each path from 12 to 30 runs straight
    // outwards.
    for (int i = 0; i < 4; ++i) {
        s.spawnPointsGhostsStart.emplace_back(point("GhostStart", 12.0f, 90.0f * i));
        s.spawnPointsGhostsEnd.emplace_back(point("GhostEnd", 30.0f, 90.0f * i));
    }
    auto set = [&rt](const char* name, int count) {
        std::vector<Handle<Enemy>> list;
        for (int i = 0; i < count; ++i) {
            GameObject& copy = rt.Instantiate(PlainEnemyTemplate(name));
            // The copies start hidden, as idle members waiting for the spawner to bring them out.
            copy.SetActive(false);
            list.emplace_back(copy.GetComponent<Enemy>());
        }
        return list;
    };
    s.ghosts = set("ghost", ghosts);
    s.flowers = set("flower", flowers);
    s.dragons = set("dragon", dragons);
    s.enemyParent = rt.CreateObject("Enemies");
    s.flowerTargetPoint = rt.CreateObject("FlowerTarget");
    GameObject& clock = rt.CreateObject("Clock");
    clock.AddComponent<RectTransform>();
    s.timerTMP = clock.AddComponent<Label>();
}

}  // namespace gw::test
