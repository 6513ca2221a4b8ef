/*
 * Fires a beam made of two independent parts: a trigger box that does the damage and a pair of
 * drawn lines that only show it. Activate casts the sight fan once and feeds both from that
 * result, the lines through SpawnLine and the box through Laser::Show. Each part then ends by its
 * own sequence, HideLater for the box and AnimationLine for the lines. They share curLaserWidth,
 * which CalculateData derives from the base width. SetUpPools builds one set of these objects, and
 * later beams reuse it.
 */
#include "abilities/LaserBuff.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalVar.h"
#include "enemies/Enemy.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "player/Player.h"

namespace gw {
namespace {

// The sight fan every active ability casts: nearly all the way round the character.
constexpr float kFov = 345.0f;
constexpr int32_t kRayCount = 24;

}  // namespace

void Laser::Show(int32_t damageValue, Vec3 origin, Vec3 targetDirection, float curWidth,
                 float width, float distance) {
    gameObject().SetActive(true);
    damage = damageValue;
    transform().SetPositionAndRotation(origin, LookRotation(targetDirection));
    if (BoxCollider* box = boxCollider.Get()) {
        box->SetSize({curWidth, width, distance});
        // With a distance of 6 the centre sits at 3, so the box covers 0 to 6; centred on the
        // origin it would also reach 3 behind the character.
        box->SetCenter({0.0f, 0.0f, distance * 0.5f});  // reaching ahead from the origin
    }
    // A new beam within the old one's life keeps the box for its own full time.
    if (hiding.Running()) {
        StopSequence(hiding);
    }
    hiding = StartSequence(HideLater());
}

Sequence Laser::HideLater() {
    // Long enough for the physics steps to report every enemy in the box.
    co_await WaitSeconds(GlobalVar::MinAbilityCDTime);
    Hide();
}

void Laser::Hide() {
    gameObject().SetActive(false);
}

void Laser::OnTriggerEnter(Collider& other) {
    // Colliders without an Enemy on their own object are ignored.
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) {
        enemy->TakeDamage(damage, TypeDamage::Default, source);
    }
}

void LaserBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    viewDistance = levels.Float("viewDistance", 0.1f, 100.0f);
    laserWidth = levels.Float("laserWidth", 0.01f, 10.0f);
    // Gives the width a valid start from the content, since CalculateData leaves it alone until
    // the first level.
    curLaserWidth = laserWidth;
    growSpeed = levels.Float("growSpeed", 0.01f, 1000.0f);
    fadeSpeed = levels.Float("fadeSpeed", 0.01f, 1000.0f);
    const ContentNode look = root.Object("look");
    lineColor = look.ColorValue("lineColor");
    lineEndColor = look.ColorValue("lineEndColor");
    glowColor = look.ColorValue("glowColor");
    glowWidth = look.Float("glowWidth", 1.0f, 20.0f);
    RequireEffect(root, "beamEnd");
}

void LaserBuff::SetUpPools(const AbilitySetUp& setUp) {
    GameObject& volume = setUp.runtime.CreateObject("Laser", &setUp.poolParent.transform());
    volume.SetLayer(setUp.abilityLayer);
    // This size is provisional: Show sets the box anew for each beam, with the width of that
    // moment.
    auto& box = volume.AddComponent<BoxCollider>(Vec3(laserWidth, laserWidth, viewDistance));
    box.SetTrigger(true);
    auto& l = volume.AddComponent<Laser>();
    l.boxCollider = box;
    l.source = damageSource;
    // Starts switched off, so the volume touches nobody before the first Show.
    l.Hide();
    laser = l;

    // Two lines, the glow drawn first so the bright core lies on top of it.
    GameObject& beam = setUp.runtime.CreateObject("LaserBeam", &setUp.poolParent.transform());
    auto& outer =
        setUp.runtime.CreateObject("Glow", &beam.transform()).AddComponent<LineRenderer>();
    outer.startColor = glowColor;
    // Half the opacity at the far end makes the glow thin out along the beam.
    outer.endColor = Color{glowColor.r, glowColor.g, glowColor.b, glowColor.a * 0.5f};
    auto& core = setUp.runtime.CreateObject("Core", &beam.transform()).AddComponent<LineRenderer>();
    core.startColor = lineColor;
    core.endColor = lineEndColor;
    for (LineRenderer* each : {&outer, &core}) {
        each->SetPositionCount(2);  // the points' room, made once
        each->SetPositionCount(0);
    }
    glow = outer;
    line = core;

    GameObject& end = setUp.runtime.CreateObject("LaserEnd", &setUp.poolParent.transform());
    if (ParticleSystem* burst =
            setUp.BuildEffect(end, "beamEnd", vec3::zero, {-90.0f, 0.0f, 0.0f})) {
        beamEndParticle = *burst;
    }
}

void LaserBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void LaserBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void LaserBuff::CalculateData() {
    if (level <= 0) {
        return;
    }
    // Taken from the base width and not from the current one, so several size events in a row do
    // not multiply up.
    curLaserWidth = SizeValue(laserWidth);
}

void LaserBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void LaserBuff::Activate() {
    Player* player = Player::instance.Get();
    Laser* volume = laser.Get();
    if (!player || !volume) {
        return;
    }
    const Vec3 p = player->CurrentPosition();
    Vec3 hit, end, direction;
    // The true asks for a random enemy of the fan. The beam is built from end and direction rather
    // than from hit, which is why it runs its full length past the enemy.
    if (!player->Raycasting(viewDistance, kFov, kRayCount, true, p, hit, end, direction)) {
        return;  // nobody in reach: the cooldown starts over
    }
    // The height comes from RaycastYPosition, not from the character, and both the line and the
    // box start at this point.
    const Vec3 start{p.x, GlobalVar::RaycastYPosition, p.z};
    SpawnLine(start, end);
    volume->Show(AtLevel(damage), start, direction, curLaserWidth, laserWidth, viewDistance);
}

void LaserBuff::SpawnLine(Vec3 startPosition, Vec3 endPosition) {
    // Both lines get the same two points, so the glow stays centred on the core.
    for (const Handle<LineRenderer>& h : {line, glow}) {
        if (LineRenderer* each = h.Get()) {
            each->SetPositionCount(2);
            each->SetPosition(0, startPosition);
            each->SetPosition(1, endPosition);
        }
    }
    // The lines may still have the width of an interrupted beam; the new one has to swell from
    // nothing.
    SetLineWidth(0.0f);
    PlayBeamEndParticle(endPosition);
    if (animation.Running()) {
        StopSequence(animation);
    }
    animation = StartSequence(AnimationLine());
}

void LaserBuff::PlayBeamEndParticle(Vec3 position) {
    if (ParticleSystem* burst = beamEndParticle.Get()) {
        burst->transform().SetPosition(position);
        burst->Stop();  // a burst still emitting starts over here
        burst->Play();
    }
}

// The width given is the core's. At 0.3 and a glowWidth of 3 the glow is 0.9 wide.
void LaserBuff::SetLineWidth(float width) {
    if (LineRenderer* core = line.Get()) {
        core->startWidth = core->endWidth = width;
    }
    if (LineRenderer* outer = glow.Get()) {
        outer->startWidth = outer->endWidth = width * glowWidth;
    }
}

void LaserBuff::ClearLine() {
    for (const Handle<LineRenderer>& h : {line, glow}) {
        if (LineRenderer* each = h.Get()) {
            each->SetPositionCount(0);
        }
    }
}

// At the default speeds a beam 0.3 wide swells for about 0.1 s and fades for about 0.3 s. The
// drawn line thus outlasts the damage box, and an enemy that walks into the fading line is not
// hurt.
Sequence LaserBuff::AnimationLine() {
    float size = 0.0f;
    // The limit is read again each frame, so a size change during the swell still counts. The last
    // step may overshoot: with frames of 0.016 s the width goes from 0.288 to 0.336. The fade
    // starts from that value, so there is no jump.
    while (size < curLaserWidth) {
        size += Time::DeltaTime() * growSpeed;
        SetLineWidth(size);
        co_await NextFrame();
    }
    while (size > 0.0f) {
        size -= Time::DeltaTime() * fadeSpeed;
        SetLineWidth(size);
        co_await NextFrame();
    }
    ClearLine();
}

void LaserBuff::Reset() {
    Buff::Reset();
    // Drops the size modifier's share, so a new run starts at the content's width.
    curLaserWidth = laserWidth;
}

void LaserBuff::BattleEnded() {
    Buff::BattleEnded();
    if (Laser* volume = laser.Get()) {
        volume->Hide();
    }
    // An animation cut short never reaches its own ClearLine, so the points are removed here too.
    ClearLine();
}

}  // namespace gw
