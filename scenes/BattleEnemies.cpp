/*
 * Turns the level and enemy JSON into a wired spawner in two stages. Loading comes first:
 * LoadLevelContent checks level.json, then reads each kind it names once through LoadEnemyKind.
 * Building follows: each kind becomes a template, and BuildBattleEnemies makes the manager,
 * spawner, points and respawn volumes at once, but leaves the enemies to fill functions queued on
 * a PoolFiller. Those functions run later, so they hold handles, shared pools and copies instead
 * of references to locals. If the level fails to load, the manager and spawner still exist, with
 * no enemies, points or volumes.
 */
#include "scenes/BattleEnemies.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "core/GlobalVar.h"
#include "core/LevelManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/EnemyAttackEvent.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyMovement.h"
#include "enemies/FlashEffect.h"
#include "enemies/Spawner.h"
#include "platform/animation/Animator.h"
#include "platform/content/Content.h"
#include "platform/math/PortableMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace gw {
namespace {

// Formats a float for error messages. std::to_string gives six decimals, so 1.3 arrives as
// "1.300000" and is cut to "1.3", while 21 becomes "21." and then "21". The decimal point stops
// the trimming, so the zeros of a whole number such as 100 survive.
std::string Shown(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Times must rise: the spawner releases each entry once, in list order.
void CheckAscending(const ContentNode& node, const std::string& key,
                    const std::vector<float>& times) {
    // Starting at 1 lets empty and one-entry lists pass. Equal neighbours pass too, as only a drop
    // fails: {60, 30, 90} is reported at [1] as 30 after 60.
    for (size_t i = 1; i < times.size(); ++i) {
        if (times[i] < times[i - 1]) {
            node.Fail(key + "[" + std::to_string(i) + "]", "times in ascending order, found " +
                                                               Shown(times[i]) + " after " +
                                                               Shown(times[i - 1]));
            // One report per list is enough, since a single misplaced time can make later entries
            // look wrong as well.
            return;
        }
    }
}

// Checks only the shape of the entry. Whether the kind exists and is not a boss is settled later,
// in LoadLevelContent's pass over all the names.
EnemySetContent ReadSet(const ContentNode& root, const std::string& key) {
    const ContentNode node = root.Object(key);
    return {node.String("kind"), node.Int("count", 1, 500)};
}

}  // namespace

// The match is exact and case-sensitive. The pointer leads into the kinds vector, so adding a kind
// may leave it dangling; look the name up again after a push_back.
const EnemyKindContent* LevelContent::FindKind(const std::string& name) const {
    for (const EnemyKindContent& k : kinds) {
        if (k.name == name) {
            return &k;
        }
    }
    return nullptr;
}

// Fills `out` field by field as it reads, so after a false return it may hold a mix of new and old
// values and must not be used.
bool LoadEnemyKind(const std::string& folder, const std::string& name, EnemyKindContent& out,
                   std::string& error) {
    const ContentFile file = ContentFile::Load(folder + "/enemies/" + name + ".json");
    const ContentNode r = file.Root();
    // The file name, not a field inside the file, identifies the kind. FindKind and the template
    // map both look it up by this name.
    out.name = name;
    out.maxHealth = r.Int("maxHealth", 1, 10000000);
    out.speed = r.Float("speed", 0.0f, 50.0f);
    out.experience = r.Int("experience", 0, 1000000);
    out.money = r.Int("money", 0, 1000000);
    out.damage = r.Int("damage", 0, 1000000);
    out.attackDistance = r.Float("attackDistance", 0.1f, 20.0f);
    out.attackSpeed = r.Float("attackSpeed", 0.05f, 60.0f);
    // This flag decides three things: whether barHeight is read, whether the enemy gets an
    // EnemyBoss component, and which lists of the level may name the kind.
    out.boss = r.BoolOr("boss", false);
    const ContentNode body = r.Object("body");
    out.radius = body.Float("radius", 0.05f, 5.0f);
    out.height = body.Float("height", 0.1f, 10.0f);
    out.mass = body.Float("mass", 0.01f, 1000.0f);
    // The arms and the abilities look for enemies with rays at one height; a body that
    // does not reach it cannot be seen, let alone shot.
    constexpr float kSightMargin = 0.2f;
    // The tolerance lets the limit itself through: 1.1f + 0.2f is a hair above 1.3f.
    if (out.height + 1e-4f < GlobalVar::RaycastYPosition + kSightMargin) {
        body.Fail("height", "at least " + Shown(GlobalVar::RaycastYPosition + kSightMargin) +
                                " so the sight rays at " + Shown(GlobalVar::RaycastYPosition) +
                                " meet the body, found " + Shown(out.height));
    } else if (out.height < 2.0f * out.radius) {
        // A capsule's total height includes its two round ends, so it cannot be less than two
        // radii. With radius 0.8 the body needs 1.6, and a height of 1.4 is refused here even
        // though it passes the sight test. The else keeps it to one message about height.
        body.Fail("height", "at least twice the radius (" + Shown(2.0f * out.radius) + "), found " +
                                Shown(out.height));
    }
    const ContentNode model = r.Object("model");
    out.look.shape = model.String("shape");
    const std::string shapePath = folder + "/models/" + out.look.shape + ".json";
    // Testing for the file here lets a wrong name be reported against this kind's own shape field,
    // before LoadEnemyShape tries to open it. An empty name skips this message.
    const bool shapeFound = !out.look.shape.empty() && std::filesystem::exists(shapePath);
    if (!out.look.shape.empty() && !shapeFound) {
        model.Fail("shape", "the name of a file in models/, found \"" + out.look.shape + "\"");
    }
    out.look.scale = model.Float("scale", 0.1f, 10.0f);
    out.look.body = model.ColorValue("colour");
    out.look.accent = model.ColorValue("accent");
    out.flashColor = model.ColorValue("flashColour");
    out.deadColor = model.ColorValue("deadColour");
    // Only bosses have a bar, so ordinary kinds can leave barHeight out of their file and keep 0.
    out.barHeight = out.boss ? r.Float("barHeight", 0.5f, 20.0f) : 0.0f;
    // Covers both the failed reads and the Fail calls above. The shape is loaded only after this,
    // because its errors belong to another file and come back through `error` directly.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return LoadEnemyShape(shapePath, out.shape, error);
}

bool LoadLevelContent(const std::string& folder, LevelContent& out, std::string& error) {
    const std::string levelPath = folder + "/level.json";
    const ContentFile file = ContentFile::Load(levelPath);
    const ContentNode r = file.Root();
    // The rows below are appended, so without this reset a second load into the same object would
    // add to the previous level's lists.
    out = LevelContent{};

    for (const ContentNode& row : r.Array("regular")) {
        out.regular.push_back({row.String("kind"), row.Int("typeSpawn", -1, 1)});
    }
    // The Ok test comes first so that a file already in error does not also get a message about an
    // empty list.
    if (file.Ok() && out.regular.empty()) {
        r.Fail("regular", "at least one regular mob kind");
    }
    std::vector<float> bossTimes;
    for (const ContentNode& row : r.Array("bosses")) {
        out.bosses.push_back({row.String("kind"), row.Float("spawnTime", 0.0f, 36000.0f)});
        // Kept as a plain list for CheckAscending. The indexes match, so an error at
        // bosses.spawnTime[1] means the second row of bosses.
        bossTimes.push_back(out.bosses.back().spawnTime);
    }
    if (file.Ok() && out.bosses.empty()) {
        r.Fail("bosses", "at least one boss: the last one's death ends the level");
    }
    CheckAscending(r, "bosses.spawnTime", bossTimes);
    out.ghostsTime = r.FloatArray("ghostsTime", 0.0f, 36000.0f);
    CheckAscending(r, "ghostsTime", out.ghostsTime);
    out.flowersTime = r.FloatArray("flowersTime", 0.0f, 36000.0f);
    CheckAscending(r, "flowersTime", out.flowersTime);
    // The registry lets one enemy past its cap before the spawner pauses; a kind's pool
    // that large never runs dry, even when that kind fills the field alone.
    out.regularPoolSize = r.IntOr("regularPoolSize", EnemyManager::kMaxOnScene + 1,
                                  EnemyManager::kMaxOnScene + 1, EnemyManager::kMaxOnScene * 16);
    out.ghosts = ReadSet(r, "ghosts");
    out.flowers = ReadSet(r, "flowers");
    out.dragons = ReadSet(r, "dragons");

    const ContentNode layout = r.Object("layout");
    LevelLayoutContent& l = out.layout;
    l.spawnPoints = layout.Int("spawnPoints", 1, 256);
    l.spawnRadius = layout.Float("spawnRadius", 1.0f, 500.0f);
    l.ghostPoints = layout.Int("ghostPoints", 1, 64);
    l.ghostStartRadius = layout.Float("ghostStartRadius", 1.0f, 500.0f);
    l.ghostEndRadius = layout.Float("ghostEndRadius", 1.0f, 500.0f);
    l.respawnInner = layout.Float("respawnInner", 1.0f, 500.0f);
    l.respawnThickness = layout.Float("respawnThickness", 0.5f, 100.0f);
    // A point inside a respawn volume would send its enemies round in a loop.
    if (l.spawnRadius >= l.respawnInner) {
        // The slabs' inner faces are respawnInner away along the axes, so a smaller circle misses
        // all four at every heading. The default 15 against 21 passes; 21 against 21 fails.
        layout.Fail("spawnRadius", "less than respawnInner (" + Shown(l.respawnInner) +
                                       "), found " + Shown(l.spawnRadius));
    }
    // Ghost starts need kGhostScatter of extra room inside the square. The end points have no such
    // limit: the default end radius of 30 lies beyond the slabs, which reach 27 along an axis.
    if (l.ghostStartRadius + Spawner::kGhostScatter >= l.respawnInner) {
        layout.Fail("ghostStartRadius", "less than respawnInner - " +
                                            Shown(Spawner::kGhostScatter) + " (" +
                                            Shown(l.respawnInner - Spawner::kGhostScatter) +
                                            "), found " + Shown(l.ghostStartRadius));
    }
    // The kinds are read only for a level that passed its own checks, so the names used below come
    // from a file without errors.
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }

    // Every kind the level names, each read once; the level's own field is named when
    // the kind does not exist or has the wrong role.
    struct Use {
        std::string kind;
        // Where the level names the kind, such as "bosses[1].kind", so that an error points at the
        // row to edit.
        std::string field;
        // The role this row needs, compared below with the flag in the kind's own file.
        bool boss;
    };
    std::vector<Use> uses;
    for (size_t i = 0; i < out.regular.size(); ++i) {
        uses.push_back({out.regular[i].kind, "regular[" + std::to_string(i) + "].kind", false});
    }
    for (size_t i = 0; i < out.bosses.size(); ++i) {
        uses.push_back({out.bosses[i].kind, "bosses[" + std::to_string(i) + "].kind", true});
    }
    uses.push_back({out.ghosts.kind, "ghosts.kind", false});
    uses.push_back({out.flowers.kind, "flowers.kind", false});
    uses.push_back({out.dragons.kind, "dragons.kind", false});
    for (const Use& use : uses) {
        // A kind named by several rows is loaded on its first use and found on the later ones,
        // which keeps `kinds` free of duplicates.
        if (!out.FindKind(use.kind)) {
            if (!std::filesystem::exists(folder + "/enemies/" + use.kind + ".json")) {
                r.Fail(use.field, "the name of a file in enemies/, found \"" + use.kind + "\"");
                // Leaves the loop with the failure recorded in `file`; the Ok test after the loop
                // turns it into `error`.
                break;
            }
            EnemyKindContent kind;
            if (!LoadEnemyKind(folder, use.kind, kind, error)) {
                // LoadEnemyKind has already filled `error`, and level.json itself is still Ok, so
                // the test after the loop would not catch this failure.
                return false;
            }
            out.kinds.push_back(std::move(kind));
        }
        // The lookup cannot give null here: the kind was either found above or just added under
        // this name. The role is checked for every use, so a kind listed under both regular and
        // bosses fails at its second role.
        if (out.FindKind(use.kind)->boss != use.boss) {
            r.Fail(use.field, use.boss ? "a boss kind (\"boss\": true), found \"" + use.kind + "\""
                                       : "a kind that is not a boss, found \"" + use.kind + "\"");
            break;
        }
    }
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

namespace {

// Hangs the bar from the enemy's root, not from the rotator that carries the model, and links it
// both ways: the EnemyBar holds the front image and the boss holds the EnemyBar.
void BuildBossBar(GameObject& root, EnemyBoss& boss, float height) {
    Runtime& rt = root.runtime();
    GameObject& bar = rt.CreateObject("HealthBar", &root.transform());
    bar.transform().SetLocalPosition({0.0f, height, 0.0f});
    Canvas& canvas = bar.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldSize = {180.0f, 26.0f};
    canvas.worldScale = 0.012f;
    GameObject& back = rt.CreateObject("Back", &bar.transform());
    back.AddComponent<RectTransform>().Stretch();
    Image& backImage = back.AddComponent<Image>();
    backImage.color = Color::FromBytes(30, 24, 28);
    backImage.raycastTarget = false;
    GameObject& front = rt.CreateObject("Front", &bar.transform());
    RectTransform& frontRect = front.AddComponent<RectTransform>();
    frontRect.Stretch();
    // On a rect stretched to its parent, a negative size takes six units off each dimension. The
    // front is then 174 by 20 inside a back of 180 by 26, which leaves a rim.
    frontRect.sizeDelta = {-6.0f, -6.0f};
    Image& frontImage = front.AddComponent<Image>();
    frontImage.color = Color::FromBytes(220, 40, 50);
    frontImage.type = ImageType::Filled;
    frontImage.fillOrigin = FillOrigin::Left;
    frontImage.raycastTarget = false;
    EnemyBar& enemyBar = bar.AddComponent<EnemyBar>();
    enemyBar.frontHPImage = frontImage;
    boss.enemyBar = enemyBar;
}

// Builds one whole enemy on an empty root; the template runs it for each member made. The order
// matters: components first, then the model, then the animator, and the links between them once
// all exist.
void BuildEnemy(GameObject& root, const EnemyKindContent& kind, int enemyLayer,
                const std::shared_ptr<const AnimatorController>& controller) {
    root.SetLayer(enemyLayer);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kind.mass);
    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>(kind.radius, kind.height);
    // Raises the capsule by half its height so the root sits at the feet. A height of 1.4 puts the
    // centre at 0.7 and the body between 0 and 1.4.
    capsule.SetCenter({0.0f, kind.height * 0.5f, 0.0f});

    // A boss carries EnemyBoss in place of Enemy, not beside it, so the numbers below are set the
    // same way for both through the base reference.
    Enemy& enemy = kind.boss ? static_cast<Enemy&>(root.AddComponent<EnemyBoss>())
                             : root.AddComponent<Enemy>();
    enemy.maxHealth = kind.maxHealth;
    enemy.speed = kind.speed;
    enemy.experience = kind.experience;
    enemy.money = kind.money;
    enemy.damage = kind.damage;
    enemy.attackDistance = kind.attackDistance;
    enemy.attackSpeed = kind.attackSpeed;
    enemy.curHealth = kind.maxHealth;

    EnemyAI& ai = root.AddComponent<EnemyAI>();
    EnemyMovement& movement = root.AddComponent<EnemyMovement>();
    EnemyAnimator& enemyAnimator = root.AddComponent<EnemyAnimator>();
    EnemyAttackEvent& attackEvent = root.AddComponent<EnemyAttackEvent>();
    FlashEffect& flash = root.AddComponent<FlashEffect>();

    // The model goes under a child that the movement component receives as its rotator, so the
    // model can turn without turning the root and its capsule.
    GameObject& rotator = root.runtime().CreateObject("rotator", &root.transform());
    MeshRenderer* mainMesh = BuildEnemyModel(rotator, kind.look, kind.shape);

    // The animator goes on after the model so it binds the bones that now exist.
    Animator& animator = root.AddComponent<Animator>();
    // Nothing in the rules looks at an enemy's parts (hits, shots and the hash read its
    // root), so its bones are posed only for drawing.
    animator.poseWhenDrawn = true;
    animator.SetController(controller);
    // The strike trigger's slot is made now, unset: a pooled enemy's first strike in the
    // middle of a battle then finds it instead of growing the animator's list.
    animator.SetTrigger(EnemyAnimator::AttackId());
    animator.ResetTrigger(EnemyAnimator::AttackId());

    enemy.enemyAI = ai;
    enemy.capsuleCollider = capsule;
    enemy.flashEffect = flash;
    ai.enemyMovement = movement;
    ai.enemyAnimator = enemyAnimator;
    movement._rigidbody = body;
    movement.rotator = rotator;
    enemyAnimator.animator = animator;
    attackEvent.enemy = enemy;
    flash.modelMesh = mainMesh;
    flash.flashColor = kind.flashColor;
    flash.deadColor = kind.deadColor;
    // The handler keeps a handle, not a reference, so an event raised after the component is gone
    // does nothing.
    const Handle<EnemyAttackEvent> strike(attackEvent);
    animator.AddEventHandler(kEnemyAttackEvent, attackEvent, [strike] {
        if (EnemyAttackEvent* e = strike.Get()) {
            e->Attack();
        }
    });
    // The same flag chose the component above, which is what makes this downcast valid.
    if (kind.boss) {
        BuildBossBar(root, static_cast<EnemyBoss&>(enemy), kind.barHeight);
    }
}

// Places a point on a circle at floor level, local to `parent`. Heading 0 lies along +x and 90
// along +z, so radius 15 at 90 degrees gives (0, 0, 15).
GameObject& Point(Runtime& rt, const char* name, Transform* parent, float radius, float degrees) {
    GameObject& point = rt.CreateObject(name, parent);
    const float a = degrees * kDegToRad;
    point.transform().SetLocalPosition({radius * Math::Cos(a), 0.0f, radius * Math::Sin(a)});
    return point;
}

void Hide(Enemy& enemy) {
    enemy.gameObject().SetActive(false);
}

void HidePooled(Enemy& enemy) {
    // Marks the enemy as a pool member, which Hide does not do for the ghost, flower and dragon
    // sets. The flag is set before deactivation, so code that runs on deactivation already sees
    // it.
    enemy.pooled = true;
    enemy.gameObject().SetActive(false);
}

void BuildRespawnVolumes(Runtime& rt, Transform* parent, const LevelLayoutContent& l,
                         int respawnLayer) {
    // Four slabs framing a square around the character, overlapping at the corners.
    const float centre = l.respawnInner + l.respawnThickness * 0.5f;
    // With the default 21 and 6, each slab is centred at 24 and covers 21 to 27 outward. Its
    // length of 54 runs from -27 to 27, so the frame has no gap at the corners.
    const float length = 2.0f * (l.respawnInner + l.respawnThickness);
    const struct {
        Vec3 position;
        Vec3 size;
    } slabs[] = {
        {{centre, 0.0f, 0.0f}, {l.respawnThickness, 4.0f, length}},
        {{-centre, 0.0f, 0.0f}, {l.respawnThickness, 4.0f, length}},
        {{0.0f, 0.0f, centre}, {length, 4.0f, l.respawnThickness}},
        {{0.0f, 0.0f, -centre}, {length, 4.0f, l.respawnThickness}},
    };
    for (const auto& slab : slabs) {
        GameObject& volume = rt.CreateObject("RespawnVolume", parent);
        volume.SetLayer(respawnLayer);
        // Lifts the box by half its height of 4, so it stands on the floor plane and spans 0 to 4.
        volume.transform().SetLocalPosition(slab.position + Vec3(0.0f, 2.0f, 0.0f));
        BoxCollider& box = volume.AddComponent<BoxCollider>(slab.size);
        // As a trigger the slab detects enemies without blocking them.
        box.SetTrigger(true);
        volume.AddComponent<RespawnTrigger>();
    }
}

}  // namespace

Template MakeEnemyTemplate(const EnemyKindContent& kind, int enemyLayer) {
    // Obtained once per template and shared by every enemy built from it. The lambda also copies
    // the kind, so the template stays usable after the level content is destroyed.
    auto controller = EnemyController(kind.shape.rig);
    return Template(kind.name, [kind, enemyLayer, controller](GameObject& root) {
        BuildEnemy(root, kind, enemyLayer, controller);
    });
}

LevelManager& CreateLevelManager(Runtime& runtime) {
    return runtime.CreateObject("LevelManager").AddComponent<LevelManager>();
}

BattleEnemies BuildBattleEnemies(Runtime& rt, const BattleEnemiesSetup& setup) {
    BattleEnemies result;
    GameObject& managerObject = rt.CreateObject("EnemyManager");
    EnemyManager& manager = managerObject.AddComponent<EnemyManager>();
    Spawner& spawner = managerObject.AddComponent<Spawner>();
    manager.spawner = spawner;
    // Set before loading, so the caller gets a valid manager and spawner even when the content
    // fails.
    result.enemyManager = &manager;
    result.spawner = &spawner;

    LevelContent loaded;
    if (!setup.level) {
        std::string error;
        const std::string folder =
            setup.contentFolder.empty() ? ContentFolder() : setup.contentFolder;
        if (!LoadLevelContent(folder, loaded, error)) {
            Log::Error(error);
            return result;
        }
    }
    // A level passed in the setup wins over the folder. It has to live only until this function
    // returns, because the templates, times and queued fills take copies of what they need.
    const LevelContent& content = setup.level ? *setup.level : loaded;

    std::map<std::string, Template> templates;
    for (const EnemyKindContent& kind : content.kinds) {
        // Later lookups use at(), which throws for an unknown name. LoadLevelContent guarantees an
        // entry for each kind named; a level passed in through the setup must keep the same rule.
        templates.emplace(kind.name, MakeEnemyTemplate(kind, setup.enemyLayer));
    }
    GameObject& enemies = rt.CreateObject("Enemies");
    spawner.enemyParent = enemies;
    GameObject& sets = rt.CreateObject("EnemySets");

    // Every enemy is made once, by the filler's creation after the scene is built: a
    // regular kind's pool holds as many as the registry's cap lets onto the field, a boss
    // kind's one per release in the level, and the ghost, flower and dragon sets their
    // counts. Spawning hands members out; nothing is copied in battle.
    auto& filler = rt.CreateObject("EnemyPools").AddComponent<PoolFiller>();
    const Handle<GameObject> poolParent(enemies);
    const Handle<GameObject> setParent(sets);
    std::map<std::string, int> bossReleases;
    for (const LevelBossContent& row : content.bosses) {
        // Counts rows per kind: bosses A, B, A give A two members and B one, so every row can have
        // its own boss even if none has died.
        ++bossReleases[row.kind];
    }
    std::map<std::string, std::shared_ptr<EnemyPool>> pools;
    auto poolOf = [&](const std::string& kind, int size) {
        // Rows of the same kind share one pool. The first request creates it and queues its fill,
        // and the size given then is final. That holds because regular rows all pass the same size
        // and boss rows pass their kind's total.
        std::shared_ptr<EnemyPool>& pool = pools[kind];
        if (!pool) {
            pool = std::make_shared<EnemyPool>();
            filler.fills.push_back([pool, tmpl = templates.at(kind), size, poolParent] {
                // The fill runs after this function has returned, and is skipped if the parent
                // object no longer exists by then.
                if (GameObject* parent = poolParent.Get()) {
                    pool->Fill(parent->runtime(), tmpl, size, &parent->transform(), HidePooled);
                }
            });
        }
        return pool;
    };
    EnemyData& data = spawner.enemyData;
    for (const LevelRegularContent& row : content.regular) {
        data.regular.push_back(
            {templates.at(row.kind), row.typeSpawn, poolOf(row.kind, content.regularPoolSize)});
    }
    for (const LevelBossContent& row : content.bosses) {
        data.bosses.push_back(
            {templates.at(row.kind), row.spawnTime, poolOf(row.kind, bossReleases[row.kind])});
    }
    data.ghostsTime = content.ghostsTime;
    data.flowersTime = content.flowersTime;

    const Handle<Spawner> owner(spawner);
    // Takes a pointer to the spawner's member, so the same code fills the ghosts, flowers or
    // dragons list.
    const auto fillSet = [&](std::vector<Handle<Enemy>> Spawner::*set, const EnemySetContent& c) {
        filler.fills.push_back(
            [owner, set, tmpl = templates.at(c.kind), count = c.count, setParent] {
                Spawner* s = owner.Get();
                GameObject* parent = setParent.Get();
                if (s && parent) {
                    // This pool only serves to build the members. Their handles are copied into
                    // the spawner's list, replacing what it held, and the pool itself is then
                    // dropped.
                    EnemyPool members;
                    members.Fill(parent->runtime(), tmpl, count, &parent->transform(), Hide);
                    (s->*set).assign(members.begin(), members.end());
                }
            });
    };
    fillSet(&Spawner::ghosts, content.ghosts);
    fillSet(&Spawner::flowers, content.flowers);
    fillSet(&Spawner::dragons, content.dragons);
    // Created without a parent, so unlike the spawn points it does not travel with the character.
    spawner.flowerTargetPoint = rt.CreateObject("FlowerTarget");

    // The points travel with the character, so enemies always arrive around it.
    Transform* ring = setup.movingWithPlayer ? &setup.movingWithPlayer->transform() : nullptr;
    const LevelLayoutContent& l = content.layout;
    for (int i = 0; i < l.spawnPoints; ++i) {
        // 360.0f comes first to keep the division in floating point; i / spawnPoints alone would
        // be 0 for every i. Twelve points stand 30 degrees apart.
        spawner.spawnPoints.emplace_back(
            Point(rt, "SpawnPoint", ring, l.spawnRadius, 360.0f * i / l.spawnPoints));
    }
    // Start and end points share headings: a group from start a flies to end a + 2, which
    // with four points is straight across, through the character's spot.
    for (int i = 0; i < l.ghostPoints; ++i) {
        // Four points give headings 45, 135, 225 and 315. Start 0 at 45 and end 2 at 225 face each
        // other, a flight of 12 + 30 = 42 units with the default radii.
        const float heading = 45.0f + 360.0f * i / l.ghostPoints;
        spawner.spawnPointsGhostsStart.emplace_back(
            Point(rt, "GhostStart", ring, l.ghostStartRadius, heading));
        spawner.spawnPointsGhostsEnd.emplace_back(
            Point(rt, "GhostEnd", ring, l.ghostEndRadius, heading));
    }
    // Uses the same parent as the points, so the square stays centred on them and the radius
    // checks made at load keep holding as the character moves.
    BuildRespawnVolumes(rt, ring, l, setup.respawnLayer);
    return result;
}

}  // namespace gw
