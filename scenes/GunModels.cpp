/*
 * Builds the guns, their projectiles, the armory and the arms that aim them, using numbers read
 * from the gun files and arms.json. Each gun has a function for its visible parts and a builder
 * that adds the muzzle, the gun component and its stats, so a bare model and a firing gun share
 * one look. Guns and bullets are handed out as templates whose builders keep their own copy of the
 * data, and BuildArmory wires these into the pool and the armory. BuildArms then gives each usable
 * arm a movable IK target, a rest point and a gun slot.
 */
#include "scenes/GunModels.h"

#include <memory>

#include "core/DamageLedger.h"
#include "platform/animation/ChainIKConstraint.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/content/Content.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "scenes/ModelKit.h"
#include "weapons/Armory.h"
#include "weapons/Bullet.h"
#include "weapons/Gun.h"
#include "weapons/Hand.h"
#include "weapons/HandController.h"
#include "weapons/PoolBullets.h"

namespace gw {
namespace {

// The flash is a burst of sparks for the particle renderer and a bright cone that shows
// while the burst is emitting, so it reads on every backend.
constexpr float kFlashSeconds = 0.06f;

// Shows the flash cone exactly while its particle effect plays, by polling it each frame, so
// whoever fires the gun has to start only the effect. If the effect is gone the cone is hidden; if
// the cone is gone nothing happens.
class MuzzleFlashMesh : public Component {
  public:
    Handle<ParticleSystem> effect;
    Handle<MeshRenderer> mesh;

    void OnFrame() override {
        const ParticleSystem* fx = effect.Get();
        if (MeshRenderer* m = mesh.Get()) {
            m->SetVisible(fx && fx->IsPlaying());
        }
    }
};

// A cylinder lying along the local z axis, `length` long.
MeshRenderer& Tube(GameObject& parent, Vec3 centre, float diameter, float length,
                   const std::shared_ptr<Material>& material) {
    // The cylinder mesh stands two units tall along y, hence the halved length: a 0.54 long barrel
    // gets a y scale of 0.27. The 90 degree turn about x then lays it along z.
    return model::Part(parent, "part", MeshKind::Cylinder, material, centre,
                       {diameter, length * 0.5f, diameter}, {90.0f, 0.0f, 0.0f});
}

// Hangs a stopped flash below the muzzle and returns the effect's handle, which the gun builders
// store as muzzleFlash. `size` scales the sparks and the cone but not the timing or the number of
// sparks.
Handle<ParticleSystem> AddFlash(GameObject& muzzle, const GunLook& look, float size) {
    GameObject& flash = model::Bone(muzzle, "Flash", vec3::zero);
    auto& fx = flash.AddComponent<ParticleSystem>();
    fx.settings.looping = false;
    fx.settings.duration = kFlashSeconds;
    // No steady emission: the sparks come from the burst alone. Eight sparks live 0.12 s, twice
    // the emitting time, and the cap of 16 leaves room for a second burst while the first still
    // fades.
    fx.settings.rateOverTime = 0.0f;
    fx.settings.burstCount = 8;
    fx.settings.maxParticles = 16;
    fx.settings.lifetime = 0.12f;
    fx.settings.startSpeed = 3.0f;
    fx.settings.startSize = 0.08f * size;
    fx.settings.spreadAngle = 30.0f;
    fx.settings.startColor = look.flash;
    // The same colour with zero alpha, so the sparks fade out without shifting hue.
    fx.settings.endColor = Color{look.flash.r, look.flash.g, look.flash.b, 0.0f};
    // Playing once makes the flash's particle pool now, so the first shot of a battle does
    // not allocate it.
    fx.Play();
    // Without this stop the flash would still be playing after the build, and the cone would show
    // before any shot.
    fx.Stop(true);

    // The cone's apex points backwards into the barrel, its base opens forwards.
    MeshRenderer& cone = model::Part(
        flash, "part", MeshKind::Cone, model::Paint(look.flash, 1.0f), {0.0f, 0.0f, 0.09f * size},
        {0.16f * size, 0.2f * size, 0.16f * size}, {-90.0f, 0.0f, 0.0f});
    // Hidden from the start, so it cannot show before MuzzleFlashMesh has run its first frame.
    cone.SetVisible(false);
    auto& show = flash.AddComponent<MuzzleFlashMesh>();
    show.effect = &fx;
    show.mesh = &cone;
    return Handle<ParticleSystem>(fx);
}

// Fills the fields that every gun kind shares; each builder sets its own extras afterwards.
// `muzzle` becomes the start position of the shots, so its bone has to exist before this call.
void CopyCommon(const GunStats& stats, Gun& gun, GameObject& muzzle) {
    gun.startPosition = &muzzle;
    gun.damage = stats.damage;
    gun.fireRateTime = stats.fireRateTime;
    gun.bulletSpeed = stats.bulletSpeed;
    gun.bulletTimeAlive = stats.bulletTimeAlive;
    // The source is registered under the gun's name, so every copy built from the same stats
    // registers the same name.
    gun.damageSource = DamageLedger::Battle().Register(stats.name);
}

// A compact handgun: slide, grip and a gold sight.
void PistolParts(GameObject& root, const GunStats& stats) {
    auto body = model::Paint(stats.look.body);
    auto accent = model::Paint(stats.look.accent);
    model::Part(root, "part", MeshKind::Box, body, {0.0f, 0.05f, 0.14f}, {0.08f, 0.09f, 0.36f});
    model::Part(root, "part", MeshKind::Box, body, {0.0f, -0.05f, 0.02f}, {0.07f, 0.16f, 0.08f},
                {-12.0f, 0.0f, 0.0f});
    // The barrel spans z 0.28 to 0.34 while the slide ends at 0.32, so 0.02 of it sticks out at
    // the front.
    Tube(root, {0.0f, 0.06f, 0.31f}, 0.04f, 0.06f, accent);
    model::Part(root, "part", MeshKind::Box, accent, {0.0f, 0.11f, 0.26f}, {0.02f, 0.03f, 0.03f});
}

void BuildPistol(GameObject& root, const GunStats& stats) {
    PistolParts(root, stats);
    // The muzzle comes from the stats, not from the parts above, so a change to the model's length
    // needs a matching change in the gun file.
    GameObject& muzzle = model::Bone(root, "Muzzle", stats.muzzle);
    auto& pistol = root.AddComponent<Pistol>();
    CopyCommon(stats, pistol, muzzle);
    pistol.critChance = stats.critChance;
    pistol.muzzleFlash = AddFlash(muzzle, stats.look, 1.0f);
}

// A long double barrel over a wooden stock.
void ShotgunParts(GameObject& root, const GunStats& stats) {
    auto body = model::Paint(stats.look.body);
    auto accent = model::Paint(stats.look.accent);
    model::Part(root, "part", MeshKind::Box, body, {0.0f, -0.02f, -0.06f}, {0.08f, 0.1f, 0.32f},
                {8.0f, 0.0f, 0.0f});
    model::Part(root, "part", MeshKind::Box, body, {0.0f, 0.03f, 0.2f}, {0.09f, 0.07f, 0.22f});
    // Each barrel is 0.05 across and sits 0.025 off the centre, so the two touch along the middle
    // without overlapping.
    Tube(root, {-0.025f, 0.05f, 0.36f}, 0.05f, 0.54f, accent);
    Tube(root, {0.025f, 0.05f, 0.36f}, 0.05f, 0.54f, accent);
    model::Part(root, "part", MeshKind::Box, body, {0.0f, 0.0f, 0.34f}, {0.07f, 0.04f, 0.14f});
}

void BuildShotgun(GameObject& root, const GunStats& stats) {
    ShotgunParts(root, stats);
    GameObject& muzzle = model::Bone(root, "Muzzle", stats.muzzle);
    auto& shotgun = root.AddComponent<Shotgun>();
    CopyCommon(stats, shotgun, muzzle);
    shotgun.bulletsPerShot = stats.bulletsPerShot;
    shotgun.scatter = stats.scatter;
    shotgun.distanceRandomScatter = stats.distanceRandomScatter;
    // At 1.5 the cone is 0.24 wide instead of the pistol's 0.16, and the sparks start at 0.12
    // instead of 0.08.
    shotgun.muzzleFlash = AddFlash(muzzle, stats.look, 1.5f);
}

// A stock with a wide bow across its front, the string and a loaded bolt.
void CrossbowParts(GameObject& root, const GunStats& stats) {
    auto body = model::Paint(stats.look.body);
    auto accent = model::Paint(stats.look.accent);
    auto bolt = model::Paint(stats.look.projectile);
    model::Part(root, "part", MeshKind::Box, body, {0.0f, 0.0f, 0.12f}, {0.07f, 0.07f, 0.5f});
    // Each bow half is 0.3 long and yawed by 18 degrees, so it covers about 0.285 sideways: the
    // halves meet at the centre and their tips reach about 0.28. The string below is 0.54 wide,
    // ending at 0.27, just inside the tips; keep these numbers in step.
    model::Part(root, "part", MeshKind::Box, accent, {-0.14f, 0.0f, 0.33f}, {0.3f, 0.035f, 0.05f},
                {0.0f, -18.0f, 0.0f});
    model::Part(root, "part", MeshKind::Box, accent, {0.14f, 0.0f, 0.33f}, {0.3f, 0.035f, 0.05f},
                {0.0f, 18.0f, 0.0f});
    model::Part(root, "part", MeshKind::Box, accent, {0.0f, 0.0f, 0.22f}, {0.54f, 0.01f, 0.01f});
    // The stock's top is at 0.035 and the bolt's underside at 0.036, so the bolt lies on it
    // without the surfaces flickering into each other.
    Tube(root, {0.0f, 0.045f, 0.22f}, 0.018f, 0.42f, bolt);
}

// Unlike the other two builders this one adds no flash and leaves muzzleFlash untouched.
void BuildCrossbow(GameObject& root, const GunStats& stats) {
    CrossbowParts(root, stats);
    GameObject& muzzle = model::Bone(root, "Muzzle", stats.muzzle);
    auto& crossbow = root.AddComponent<Crossbow>();
    CopyCommon(stats, crossbow, muzzle);
    crossbow.pierce = stats.pierce;
    std::vector<float>* fans[] = {&crossbow.twoArrows, &crossbow.threeArrows, &crossbow.fourArrows,
                                  &crossbow.fiveArrows};
    // Fan k holds the spread for k + 2 arrows: index 0 fills twoArrows, index 3 fiveArrows. The
    // stats may hold at most four fans, as many as the table above has targets.
    for (size_t k = 0; k < stats.arrowFans.size(); ++k) {
        // An empty fan in the stats keeps the crossbow component's own default.
        if (!stats.arrowFans[k].empty()) {
            *fans[k] = stats.arrowFans[k];
        }
    }
}

}  // namespace

namespace {
// Each read states its allowed range. Nothing is reported here; the caller asks the file once,
// after both arms have been read.
void ReadArm(const ContentNode& node, ArmContent& arm) {
    arm.fov = node.Float("fov", 1.0f, 360.0f);
    arm.rayCount = node.Int("rayCount", 1, 256);
    arm.viewDistance = node.Float("viewDistance", 0.1f, 100.0f);
    arm.offsetAngle = node.Float("offsetAngle", -720.0f, 720.0f);
    arm.handRange = node.Float("handRange", 0.0f, 5.0f);
    arm.handPositionY = node.Float("handPositionY", -5.0f, 5.0f);
    arm.rotationHandOffset = node.Vector3("rotationHandOffset");
}
}  // namespace

bool LoadWeaponsContent(WeaponsContent& out, std::string& error) {
    return LoadWeaponsContent(ContentFolder(), out, error);
}

bool LoadWeaponsContent(const std::string& folder, WeaponsContent& out, std::string& error) {
    // Relies on the Weapon values running from 0 without gaps, so that guns[w] belongs to weapon
    // w. The first gun that fails ends the load, leaving later guns and the arms unread.
    for (int w = 0; w < EnumCount<Weapon>::value; ++w) {
        if (!LoadGunStats(folder, static_cast<Weapon>(w), out.guns[static_cast<size_t>(w)],
                          error)) {
            return false;
        }
    }
    const ContentFile arms = ContentFile::Load(folder + "/guns/arms.json");
    ReadArm(arms.Root().Object("left"), out.leftArm);
    ReadArm(arms.Root().Object("right"), out.rightArm);
    // Checked after both arms, so `out` may already hold arm values when this returns false.
    if (!arms.Ok()) {
        error = arms.Error();
        return false;
    }
    return true;
}

// Adds the visible parts only: no gun component, muzzle bone or flash, so the result cannot fire.
void BuildGunModel(GameObject& root, const GunStats& stats) {
    switch (stats.weapon) {
        case Weapon::Pistols:
            PistolParts(root, stats);
            break;
        case Weapon::Shotguns:
            ShotgunParts(root, stats);
            break;
        case Weapon::Crossbows:
            CrossbowParts(root, stats);
            break;
    }
}

// The stats are captured by value, so the template stays usable after the content it was made from
// has gone.
Template MakeGunTemplate(const GunStats& stats) {
    return Template(stats.name, [stats](GameObject& root) {
        switch (stats.weapon) {
            case Weapon::Pistols:
                BuildPistol(root, stats);
                break;
            case Weapon::Shotguns:
                BuildShotgun(root, stats);
                break;
            case Weapon::Crossbows:
                BuildCrossbow(root, stats);
                break;
        }
    });
}

// Makes one projectile: a trigger sphere on the given layer, the visible parts and the bullet
// component for its kind. The look is captured by value, as in MakeGunTemplate.
Template MakeBulletTemplate(const GunLook& look, ProjectileKind kind, int layer) {
    const char* name = kind == ProjectileKind::Arrow ? "Arrow" : "Bullet";
    return Template(name, [look, kind, layer](GameObject& root) {
        root.SetLayer(layer);
        auto& sphere = root.AddComponent<SphereCollider>(look.projectileRadius);
        sphere.SetTrigger(true);
        // The radius sizes the collider for both kinds, but only the regular ball is drawn from
        // it. The arrow's parts have fixed sizes, so changing its radius alters what it hits and
        // not how it looks.
        const float r = look.projectileRadius;
        Bullet* bullet = nullptr;
        if (kind == ProjectileKind::Arrow) {
            auto shaft = model::Paint(look.projectile, 1.0f);
            // The shaft runs from z -0.35 to 0.15, so most of the arrow trails behind the origin,
            // where the collider sits.
            Tube(root, {0.0f, 0.0f, -0.1f}, 0.03f, 0.5f, shaft);
            model::Part(root, "part", MeshKind::Cone, shaft, {0.0f, 0.0f, 0.19f},
                        {0.07f, 0.1f, 0.07f}, {90.0f, 0.0f, 0.0f});
            model::Part(root, "part", MeshKind::Box, shaft, {0.0f, 0.0f, -0.32f},
                        {0.12f, 0.01f, 0.08f});
            bullet = &root.AddComponent<ArrowBullet>();
        } else {
            // A glowing ball with a short tail, so fast shots read as streaks.
            auto glow = model::Paint(look.projectile, 1.0f);
            // The ball matches the collider: a radius of 0.1 draws it 0.2 wide, with a tail 0.11
            // wide centred 0.16 behind it.
            model::Part(root, "part", MeshKind::Sphere, glow, vec3::zero, Vec3(r * 2.0f));
            model::Part(root, "part", MeshKind::Capsule, glow, {0.0f, 0.0f, -r * 1.6f},
                        {r * 1.1f, r * 1.2f, r * 1.1f}, {90.0f, 0.0f, 0.0f});
            bullet = &root.AddComponent<RegularBullet>();
        }
        bullet->sphereCollider = &sphere;
    });
}

// Creates one object that carries both the bullet pool and the armory, and returns the armory,
// which that object owns. Templates and pool sizes are set for every weapon, not just the selected
// one, and are indexed by Weapon value throughout.
Armory& BuildArmory(Runtime& runtime, const WeaponsContent& content, Weapon selected,
                    int projectileLayer) {
    GameObject& object = runtime.CreateObject("Armory");
    auto& pool = object.AddComponent<PoolBullets>();
    // With the crossbow selected, the regular slot falls back to the pistols' look, because the
    // chosen look describes an arrow.
    const GunStats& chosen = content.guns[static_cast<size_t>(selected)];
    // Pistol and shotgun share the regular bullet slot; only the selected gun fires in a
    // battle, so the slot takes its look.
    const GunLook& regularLook = selected == Weapon::Crossbows
                                     ? content.guns[static_cast<size_t>(Weapon::Pistols)].look
                                     : chosen.look;
    // The order has to match the ProjectileKind values: gunPools below stores each gun's
    // projectile kind as a plain integer.
    pool.bulletsPrefab = {
        MakeBulletTemplate(regularLook, ProjectileKind::Regular, projectileLayer),
        MakeBulletTemplate(content.guns[static_cast<size_t>(Weapon::Crossbows)].look,
                           ProjectileKind::Arrow, projectileLayer)};
    // Takes the pistols' look whichever weapon is selected.
    pool.littleBuddyBulletPrefab =
        MakeBulletTemplate(content.guns[static_cast<size_t>(Weapon::Pistols)].look,
                           ProjectileKind::Regular, projectileLayer);
    for (size_t w = 0; w < content.guns.size(); ++w) {
        const GunStats& gun = content.guns[w];
        // Pairs the gun's projectile kind with its own pool size, so guns that share a kind can
        // still ask for different sizes.
        pool.gunPools[w] = {static_cast<int32_t>(gun.projectile), gun.poolSize};
    }

    auto& armory = object.AddComponent<Armory>();
    armory.poolBullets = &pool;
    armory.playerWeapon = selected;
    armory.gunDatas.resize(content.guns.size());
    for (size_t w = 0; w < content.guns.size(); ++w) {
        armory.gunDatas[w].gunPrefab = MakeGunTemplate(content.guns[w]);
        armory.gunDatas[w].gunBuffNames = content.guns[w].upgrades;
    }
    return armory;
}

// Wires the arms for aiming: each side with a shoulder and a hand gets a target, a rest point, an
// IK chain, a gun slot and a Hand, which is then listed in the controller. `neck` and `head` may
// be null, which leaves the head without a constraint.
HandController& BuildArms(GameObject& character, GameObject& rotator, const ArmRig& left,
                          const ArmRig& right, const ArmContent& leftArm,
                          const ArmContent& rightArm, GameObject* neck, GameObject* head) {
    Runtime& runtime = character.runtime();
    auto& controller = character.AddComponent<HandController>();
    controller.rotator = &rotator;

    const ArmRig* rigs[] = {&left, &right};
    const ArmContent* contents[] = {&leftArm, &rightArm};
    for (int side = 0; side < 2; ++side) {
        const ArmRig* rig = rigs[side];
        const ArmContent& arm = *contents[side];
        // A side without a shoulder or a hand is skipped, so the controller may end up with one
        // hand or none, and the first entry can be the right hand. A missing elbow does not skip
        // the side.
        if (!rig->shoulder || !rig->hand) {
            continue;
        }
        GameObject& shoulder = *rig->shoulder;
        // The IK target moves in world space but rides along with the character, so a
        // running character does not leave its hands behind.
        GameObject& target = runtime.CreateObject("HandTarget", &character.transform());
        // Starting at the hand's present position means the arm has nowhere to jump when the
        // constraint first takes effect.
        target.transform().SetPosition(rig->hand->transform().Position());
        // The rest point: in front of the shoulder, on the turning body.
        const Vec3 restLocal =
            rotator.transform().InverseTransformPoint(shoulder.transform().Position()) +
            Vec3{0.0f, -0.2f, 0.45f};
        // A shoulder at (0.2, 1.4, 0) in the rotator's space gives a rest point at (0.2, 1.2,
        // 0.45). Being the rotator's child, it turns with the body.
        GameObject& rest = model::Bone(rotator, "HandRest", restLocal);

        auto& ik = shoulder.AddComponent<ChainIKConstraint>();
        ik.root = &shoulder;
        ik.mid = rig->elbow;
        ik.tip = rig->hand;
        ik.target = &target;
        // At zero weight the arm keeps its animated pose; the constraint is handed to the Hand
        // below.
        ik.weight = 0.0f;

        // The arm bones hang along their local -y; the gun's +z follows the forearm.
        GameObject& slot =
            model::Bone(*rig->hand, "GunSlot", {0.0f, -0.05f, 0.0f}, {90.0f, 0.0f, 0.0f});

        auto& hand = shoulder.AddComponent<Hand>();
        hand.fov = arm.fov;
        hand.rayCount = arm.rayCount;
        hand.viewDistance = arm.viewDistance;
        hand.offsetAngle = arm.offsetAngle;
        hand.handRange = arm.handRange;
        hand.handPositionY = arm.handPositionY;
        hand.rotationHandOffset = arm.rotationHandOffset;
        hand.gunSlot = &slot;
        // The Hand gets the IK target here, not the hand bone; the bone follows through the
        // constraint.
        hand.controllerHand = &target;
        hand.localHandNonTargetPosition = &rest;
        hand.chainIKConstraint = &ik;
        controller.hands.emplace_back(hand);
    }
    // Needs both bones, since the chain runs from the neck to the head with no middle joint.
    if (neck && head) {
        auto& look = neck->AddComponent<ChainIKConstraint>();
        look.root = neck;
        look.tip = head;
        // The head looks towards the first listed hand's target, so it turns where that hand aims.
        // With no hands the rotator stands in, so the target is set either way.
        look.target = controller.hands.empty() ? Handle<GameObject>(rotator)
                                               : controller.hands.front()->controllerHand;
        look.weight = 0.0f;  // the head follows its animation while the character lives
        controller.headChainIKConstraint = &look;
    }
    return controller;
}

}  // namespace gw
