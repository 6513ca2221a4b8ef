/*
 * Computes damage, direction and projectile count for each kind of gun, then launches pooled
 * bullets with them. A shot first calls CreateBullet, which stores the muzzle position in
 * bulletPosition and fetches a projectile; aiming and spawning both read that field, so the order
 * matters. Resets fold the armory bonuses into the base fields, while upgrade bonuses stay in
 * separate fields that are combined with the base later. Without an armory or a free-standing pool
 * bullet, the sound and shot logic still run but nothing is launched.
 */
#include "weapons/Gun.h"

#include "core/GlobalVar.h"
#include "core/MathAction.h"
#include "core/Sounds.h"
#include "platform/runtime/Random.h"
#include "player/Player.h"
#include "weapons/Armory.h"
#include "weapons/Bullet.h"

namespace gw {
namespace {

// Below this a direction has no heading (the aim point sits on the character).
constexpr float kMinAimLength = 1e-5f;

// Takes a percentage off the interval: 0.5 with a bonus of 20 gives 0.4.
float ShortenedInterval(float fireRateTime, float percentageASPD) {
    const float shortened = fireRateTime - fireRateTime * percentageASPD / 100.0f;
    // A bonus of 100 % or more would stop the reload altogether; it gives the plain interval.
    return shortened <= 0.0f ? fireRateTime : shortened;
}

Vec3 CharacterPosition() {
    Player* player = Player::instance.Get();
    return player ? player->CurrentPosition() : vec3::zero;
}

}  // namespace

// The gun's own armory wins over the player's; null when neither exists, which CreateBullet passes
// on as a null bullet.
Armory* Gun::SourceArmory() const {
    if (Armory* own = armory.Get()) {
        return own;
    }
    Player* player = Player::instance.Get();
    return player ? player->GetArmory() : nullptr;
}

Bullet* Gun::CreateBullet() {
    if (GameObject* muzzle = startPosition.Get()) {
        bulletPosition = muzzle->transform().Position();
    } else {
        bulletPosition = transform().Position();
    }
    Armory* source = SourceArmory();
    Bullet* bullet = source ? source->SpawnBullet() : nullptr;
    if (bullet) {
        // Stamped on every shot, because a pooled bullet keeps the source of whichever gun fired
        // it last.
        bullet->source = damageSource;
    }
    return bullet;
}

int32_t Gun::ArmoryModif(size_t index) {
    // Straight into a battle (tools, the bot) the lobby never filled the bonuses.
    return index < GlobalVar::armoryGunModif.size() ? GlobalVar::armoryGunModif[index] : 0;
}

// Changes damage and fireRateTime in place, so it expects fresh template values: a second run
// would apply the bonuses to already adjusted numbers.
void Gun::ApplyArmoryBase() {
    GlobalVar::CheckModificator(damage, static_cast<float>(ArmoryModif(0)), MathAction::Plus);
    GlobalVar::CheckModificator(fireRateTime, static_cast<float>(ArmoryModif(1)),
                                MathAction::Minus);
}

// Dropping the height difference keeps the flight horizontal. Reads bulletPosition, so
// CreateBullet must have run for this shot.
Quat Gun::LevelAim(Vec3 point) const {
    const Vec3 flat{point.x - bulletPosition.x, 0.0f, point.z - bulletPosition.z};
    return LookRotation(flat);
}

void Gun::PlayFlash(const Handle<ParticleSystem>& flash) {
    if (ParticleSystem* fx = flash.Get()) {
        fx->Play();
    }
}

// --- Pistol ---

void Pistol::_Reset() {
    ApplyArmoryBase();
    plusDamage = 0;
    critMultiplier = 0.0f;
    // Copied after ApplyArmoryBase so that the working interval includes the armory's reduction.
    curFireRateTime = fireRateTime;
}

void Pistol::IncreaseAttackSpeed(float percentageASPD) {
    // Starts from fireRateTime rather than the current interval, so bonuses replace each other: 20
    // and then 30 leaves 70 % of the base, not 56 %.
    curFireRateTime = ShortenedInterval(fireRateTime, percentageASPD);
}

void Pistol::IncreaseCrit(float multiplier) {
    // Raises the local copy of the card's multiplier by the third armory stat, so repeated calls
    // don't build on the stored value.
    GlobalVar::CheckModificator(multiplier, static_cast<float>(ArmoryModif(2)), MathAction::Plus);
    critMultiplier = multiplier;
}

void Pistol::Shot(Vec3 targetPoint) {
    Sounds::Play(Sfx::PistolShot);
    int32_t d = damage + plusDamage;
    bool critical = false;
    // A multiplier of 1 or less skips the random draw altogether.
    if (critMultiplier > 1.0f) {
        if (Random::Value() < critChance) {
            // Applied to base and upgrade damage together, with the fraction cut off: 13 at 1.5
            // gives 19.
            d = static_cast<int32_t>(critMultiplier * static_cast<float>(d));
            critical = true;
        }
    }
    Bullet* next = CreateBullet();
    if (auto* bullet = dynamic_cast<RegularBullet*>(next)) {
        bullet->Spawn(bulletPosition, LevelAim(targetPoint), d, bulletSpeed, bulletTimeAlive,
                      critical);
    }
    PlayFlash(muzzleFlash);
}

// --- LittleBuddyGun ---

Bullet* LittleBuddyGun::CreateBullet() {
    if (GameObject* muzzle = startPosition.Get()) {
        bulletPosition = muzzle->transform().Position();
    } else {
        bulletPosition = transform().Position();
    }
    Armory* source = SourceArmory();
    Bullet* bullet = source ? source->SpawnLittleBuddyBullet() : nullptr;
    if (bullet) {
        bullet->source = damageSource;
    }
    return bullet;
}

void LittleBuddyGun::Shot(Vec3 targetPoint) {
    Sounds::Play(Sfx::BuddyShot);
    Bullet* next = CreateBullet();
    if (auto* bullet = dynamic_cast<RegularBullet*>(next)) {
        // Keeps the height difference, unlike LevelAim, so the shot can climb or dive to its
        // target. Only the base damage is passed on; plusDamage and the critical fields play no
        // part here.
        const Quat aim = LookRotation(targetPoint - bulletPosition);
        bullet->Spawn(bulletPosition, aim, damage, bulletSpeed, bulletTimeAlive, false);
    }
    PlayFlash(muzzleFlash);
}

// --- Shotgun ---

void Shotgun::_Reset() {
    ApplyArmoryBase();
    // The stat counts hundredths of a pellet: 200 adds two. It goes into the base count, while
    // extraBullets holds the upgrade's share.
    bulletsPerShot += RoundToEven(static_cast<double>(ArmoryModif(2)) / 100.0);
    plusDamage = 0;
    extraBullets = 0;
    curFireRateTime = fireRateTime;
}

void Shotgun::IncreaseAttackSpeed(float percentageASPD) {
    curFireRateTime = ShortenedInterval(fireRateTime, percentageASPD);
}

void Shotgun::Shot(Vec3 targetPoint) {
    Sounds::Play(Sfx::ShotgunShot);
    const int32_t d = damage + plusDamage;
    const int32_t n = bulletsPerShot + extraBullets;
    const Vec3 c = CharacterPosition();
    Vec3 toTarget{targetPoint.x - c.x, 0.0f, targetPoint.z - c.z};
    const float length = Length(toTarget);
    // Normalising by a near-zero length would give a meaningless direction; the zero vector
    // centres the disc on the character instead. Otherwise, an offset of (3, 4) has length 5 and
    // becomes (0.6, 0.8), putting the centre at (3.6, 4.8) from the character when the distance is
    // 6.
    toTarget = length > kMinAimLength ? toTarget / length : vec3::zero;
    // The spray lands in a disc a fixed distance ahead of the character, however close
    // the target is: up close the pellets still fan out.
    const Vec3 centre = c + toTarget * distanceRandomScatter;
    // Each pellet draws its own point in the disc and its own bullet, and carries the full damage
    // rather than a share.
    for (int32_t i = 0; i < n; ++i) {
        const Vec2 uv = Random::InsideUnitCircle();
        Bullet* next = CreateBullet();
        const Vec3 aim{centre.x + uv.x * scatter, 0.0f, centre.z + uv.y * scatter};
        if (auto* bullet = dynamic_cast<RegularBullet*>(next)) {
            bullet->Spawn(bulletPosition, LevelAim(aim), d, bulletSpeed, bulletTimeAlive, false);
        }
    }
    PlayFlash(muzzleFlash);
}

// --- Crossbow ---

void Crossbow::_Reset() {
    ApplyArmoryBase();
    // Same hundredths scale as the shotgun's pellets: 100 lets an arrow hit one more enemy.
    pierce += RoundToEven(static_cast<double>(ArmoryModif(2)) / 100.0);
    plusDamage = 0;
    plusPierce = 0;
    extraArrow = 0;
}

void Crossbow::Shot(Vec3 targetPoint) {
    Sounds::Play(Sfx::CrossbowShot);
    const int32_t d = damage + plusDamage;
    const int32_t p = pierce + plusPierce;
    // Taken before the fan too: it refreshes the muzzle, and a fan simply moves the pool's
    // ring on by one.
    Bullet* first = CreateBullet();
    const Quat aim = LevelAim(targetPoint);
    // The value counts arrows beyond the first, so 1 picks the two-arrow fan and 4 the five-arrow
    // one. Anything outside 1 to 4 fires the single arrow already taken.
    switch (extraArrow) {
        case 1:
            SpawnManyArrows(aim, twoArrows, d, p);
            return;
        case 2:
            SpawnManyArrows(aim, threeArrows, d, p);
            return;
        case 3:
            SpawnManyArrows(aim, fourArrows, d, p);
            return;
        case 4:
            SpawnManyArrows(aim, fiveArrows, d, p);
            return;
        default:
            break;
    }
    if (auto* arrow = dynamic_cast<ArrowBullet*>(first)) {
        arrow->Spawn(bulletPosition, aim, d, p, bulletSpeed, bulletTimeAlive);
    }
}

void Crossbow::SpawnManyArrows(Quat aim, const std::vector<float>& angles, int32_t totalDamage,
                               int32_t totalPierce) {
    // The list's length sets the number of arrows, each with full damage and pierce.
    for (const float angle : angles) {
        Bullet* next = CreateBullet();
        if (auto* arrow = dynamic_cast<ArrowBullet*>(next)) {
            // The aim is level, so turning about the up axis spreads the fan sideways without
            // tilting it.
            const Quat rotation = aim * AngleAxis(angle, vec3::up);
            arrow->Spawn(bulletPosition, rotation, totalDamage, totalPierce, bulletSpeed,
                         bulletTimeAlive);
        }
    }
}

}  // namespace gw
