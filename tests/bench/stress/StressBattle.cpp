// Battle stress run: thousands of enemies pressing on the character while guns and
// abilities cut through them, on the game's own runtime and physics. Everything is a
// component: the character's kinematic body, enemy bodies that steer in OnStep, pooled
// projectiles and saws that hurt enemies from OnTriggerEnter, and an arsenal that casts
// sight fans and overlap spheres in OnFrame. The runtime runs its fixed-step loop.
//
//   stress E [--frames=N] [--phases] [--crowd=bullet|grid]
//
// --crowd picks who keeps the enemies apart: Bullet's contact solver (the default, the
// reference's own pipeline) or the physics world's crowd grid. --phases also prints how the
// crowd sits every 30 s and at the end (the samples' clock is left out of cpu_s and wall_s).
//
// Prints one result line at the end:
//   gunwake E=.. cpu_s=.. wall_s=.. frames=.. steps=.. rays=.. overlaps=.. enters=.. kills=..
//   bullets=.. strikes=.. peak_rss_mb=.. hash=..
// cpu_s is the process CPU time of the frame loop only (scene building excluded);
// peak_rss_mb the process's peak resident memory (its own high-water mark), scene included. The
// counters say the run did the expected work, and the hash of the final state (every
// body's position to 1/1000, health, the counters, the generator) that an optimisation
// left the results alone; a bare-Bullet reference that runs the same
// battle prints the same line, so the two can be compared side by side (bench/run).

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PeakResident.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StateHash.h"

namespace {

using namespace gw;

constexpr double kStep = 0.02;
constexpr double kPi = 3.14159265358979323846;
constexpr float kShotY = 1.1f;  // height of every ray and projectile
constexpr int kEnemyLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kTriggerLayer = 10;

double CpuNow() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double WallNow() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// How the crowd sits at one moment: distances between enemy centres (all at one height), so
// capsules touch at 0.70 and an enemy touches the character's body at 0.75.
struct CrowdSample {
    double t = 0.0;              // game time, s
    float minAll = 0.0f;         // nearest pair of all
    float minSettled = 0.0f;     // nearest pair of enemies alive 0.5 s or more
    long below06 = 0;            // pairs closer than 0.6
    long below06nearP = 0;       // ... with the pair's midpoint within 1.5 of the character
    long below07 = 0;            // pairs overlapping at all
    int nearP3 = 0, nearP5 = 0;  // enemies within 3 / 5 of the character
    float minP = 1e9f;           // nearest enemy centre to the character
};

struct Counters {
    long frames = 0, steps = 0, rays = 0, overlaps = 0, kills = 0, bullets = 0, strikes = 0;
    long knives = 0, arrows = 0, rockets = 0;
};

// What the whole battle shares: the character's point, the seeded generator, the counters.
struct Battle {
    explicit Battle(int enemies) : E(enemies) {}
    const int E;
    std::mt19937 rng{1};
    Counters c;
    long stepIndex = 0;
    float px = 10.0f, pz = 0.0f;  // the character, on a circle of radius 10
    double a0 = 90.0;             // its heading of motion, degrees
    uint32_t enemyMask = LayerBit(kEnemyLayer);
    // --phases: a crowd sample every 1500 steps, before the step, its clock set aside.
    void (*sampleCrowd)(Battle&) = nullptr;
    std::vector<CrowdSample> samples;
    double sampleCpu = 0.0, sampleWall = 0.0;

    double Draw01() { return double(rng()) * (1.0 / 4294967296.0); }
    // Heading first, then distance 20 + u * E / 100 from the character.
    Vec3 SpawnPoint() {
        const double h = Draw01() * 360.0 * kPi / 180.0;
        const double r = 20.0 + Draw01() * (double(E) / 100.0);
        return {px + float(r * std::cos(h)), 0.0f, pz + float(r * std::sin(h))};
    }
};

class PlayerMover : public Component {
  public:
    explicit PlayerMover(Battle& battle) : battle_(battle) {}
    void OnCreate() override { body_ = gameObject().GetComponent<Rigidbody>(); }
    void OnStep() override {
        Battle& b = battle_;
        if (b.sampleCrowd && b.stepIndex > 0 && b.stepIndex % 1500 == 0) {
            b.sampleCrowd(b);
        }
        ++b.stepIndex;
        ++b.c.steps;
        const double th = double(b.stepIndex) * 0.4 * kStep;  // 4 units/s on radius 10
        b.px = float(10.0 * std::cos(th));
        b.pz = float(10.0 * std::sin(th));
        b.a0 = th * 180.0 / kPi + 90.0;
        body_->MovePosition({b.px, 0.0f, b.pz});
    }

  private:
    Battle& battle_;
    Rigidbody* body_ = nullptr;
};

class Enemy : public Component {
  public:
    explicit Enemy(Battle& battle) : battle_(battle) {}
    void OnCreate() override { body_ = gameObject().GetComponent<Rigidbody>(); }
    void OnStep() override {
        Battle& b = battle_;
        if (cooldown_ > 0) {
            --cooldown_;
        }
        const Vec3 p = transform().Position();
        const float dx = b.px - p.x;
        const float dz = b.pz - p.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 > 0.81f) {
            const float s = 2.0f / std::sqrt(d2);
            body_->SetVelocity({dx * s, 0.0f, dz * s});
        } else {
            body_->SetVelocity(vec3::zero);
            if (cooldown_ == 0) {
                ++b.c.strikes;
                cooldown_ = 50;  // 1 s
            }
        }
    }
    void TakeDamage(int damage) {
        health_ -= damage;
        if (health_ > 0) {
            return;
        }
        Battle& b = battle_;
        ++b.c.kills;
        health_ = 30;
        cooldown_ = 0;
        diedStep = b.stepIndex;
        // Queries later in this frame must see it at its new place.
        body_->SetPosition(b.SpawnPoint());
        body_->SetVelocity(vec3::zero);
    }
    long diedStep = -1;  // contacts later in the step of its death are void
    int Health() const { return health_; }

  private:
    Battle& battle_;
    Rigidbody* body_ = nullptr;
    int health_ = 30;
    int cooldown_ = 0;
};

enum class Kind { Bullet, Knife, Arrow, Saw };

// A pooled sphere trigger: flies straight (saws are placed by their ring) and hurts the
// enemies it enters.
class Projectile : public Component {
  public:
    Projectile(Battle& battle, Kind kind) : battle_(battle), kind_(kind) {}

    void Launch(float dx, float dz, float speed, double life, int damage, int hits) {
        float d = std::sqrt(dx * dx + dz * dz);
        if (d < 1e-6f) {
            dx = 1.0f;
            dz = 0.0f;
            d = 1.0f;
        }
        vx_ = dx / d * speed;
        vz_ = dz / d * speed;
        x_ = battle_.px;
        z_ = battle_.pz;
        age_ = 0.0;
        life_ = life;
        damage_ = damage;
        hitsLeft_ = hits;
        transform().SetPosition({x_, kShotY, z_});
        // A slot taken again while still flying starts a new life: all contacts are new.
        if (gameObject().ActiveSelf()) {
            gameObject().SetActive(false);
        }
        gameObject().SetActive(true);
    }
    void SetDamage(int damage) { damage_ = damage; }

    void OnStep() override {
        if (kind_ == Kind::Saw) {
            return;
        }
        age_ += kStep;
        if (age_ > life_ + 1e-9) {
            gameObject().SetActive(false);
            return;
        }
        x_ += vx_ * float(kStep);
        z_ += vz_ * float(kStep);
        transform().SetPosition({x_, kShotY, z_});
    }

    void OnTriggerEnter(Collider& other) override {
        Enemy* enemy = other.gameObject().GetComponent<Enemy>();
        if (!enemy || enemy->diedStep == battle_.stepIndex) {
            return;
        }
        enemy->TakeDamage(damage_);
        if (kind_ == Kind::Bullet || kind_ == Kind::Knife ||
            (kind_ == Kind::Arrow && --hitsLeft_ == 0)) {
            gameObject().SetActive(false);
        }
    }

  private:
    Battle& battle_;
    Kind kind_;
    float x_ = 0, z_ = 0, vx_ = 0, vz_ = 0;
    double age_ = 0, life_ = 0;
    int damage_ = 0, hitsLeft_ = 0;
};

// Five saws on a circle of radius 2.4 around the character, turning 240 degrees a second.
class SawRing : public Component {
  public:
    explicit SawRing(Battle& battle) : battle_(battle) {}
    void Add(GameObject& saw) { saws_.push_back(&saw); }
    void Place() {
        for (size_t k = 0; k < saws_.size(); ++k) {
            const double a = (phase_ + 72.0 * double(k)) * kPi / 180.0;
            saws_[k]->transform().SetPosition({battle_.px + float(2.4 * std::cos(a)), kShotY,
                                               battle_.pz + float(2.4 * std::sin(a))});
        }
    }
    void OnStep() override {
        phase_ += 240.0 * kStep;
        if (phase_ >= 360.0) {
            phase_ -= 360.0;
        }
        Place();
    }

  private:
    Battle& battle_;
    std::vector<GameObject*> saws_;  // built with the scene, never destroyed
    double phase_ = 0.0;
};

// Two gun arms, the knife fan, the arrow ring, the aura and the rocket, once a frame.
class Arsenal : public Component {
  public:
    Arsenal(Battle& battle, std::vector<Projectile*> bullets, std::vector<Projectile*> knives,
            std::vector<Projectile*> arrows)
        : battle_(battle),
          bullets_(std::move(bullets)),
          knives_(std::move(knives)),
          arrows_(std::move(arrows)) {
        pendingKnives_.reserve(16);
        pendingRockets_.reserve(16);
        fanHits_.reserve(32);
    }

    void OnFrame() override {
        Battle& b = battle_;
        const long f = b.c.frames++;
        for (Arm& arm : arms_) {
            if (f - arm.lastSearch >= 6) {  // 0.1 s since the last successful search
                Vec3 hit{0.0f};
                if (Fan(b.a0 - 100.0, 200.0 / 24.0, 5.0f, false, hit)) {
                    arm.has = true;
                    arm.target = hit;
                    arm.lastSearch = f;
                } else {
                    arm.has = false;
                }
            }
            if (arm.has && f - arm.lastFire >= 12) {  // reload 0.2 s
                Projectile& shot = *bullets_[bulletNext_];
                bulletNext_ = (bulletNext_ + 1) % bullets_.size();
                shot.Launch(arm.target.x - b.px, arm.target.z - b.pz, 14.0f, 1.0, 10, 1);
                arm.lastFire = f;
                ++b.c.bullets;
            }
        }
        if (++knifeTimer_ >= 60) {
            knifeTimer_ = 0;
            Vec3 hit{0.0f};
            if (Fan(b.a0 - 172.5, 345.0 / 24.0, 5.0f, false, hit)) {
                for (int k = 0; k < 4; ++k) {
                    pendingKnives_.push_back({f + 3 * k, hit});
                }
            }
        }
        for (size_t k = 0; k < pendingKnives_.size();) {
            if (pendingKnives_[k].due <= f) {
                Projectile& knife = *knives_[knifeNext_];
                knifeNext_ = (knifeNext_ + 1) % knives_.size();
                const Vec3 to = pendingKnives_[k].point;
                knife.Launch(to.x - b.px, to.z - b.pz, 14.0f, 0.75, 25, 1);
                ++b.c.knives;
                pendingKnives_.erase(pendingKnives_.begin() + long(k));
            } else {
                ++k;
            }
        }
        if (++arrowTimer_ >= 90) {
            arrowTimer_ = 0;
            for (int k = 1; k <= 12; ++k) {
                const double h = 30.0 * k * kPi / 180.0;
                Projectile& arrow = *arrows_[arrowNext_];
                arrowNext_ = (arrowNext_ + 1) % arrows_.size();
                arrow.Launch(float(std::cos(h)), float(std::sin(h)), 10.0f, 1.0, 20, 3);
                ++b.c.arrows;
            }
        }
        if (++auraTimer_ >= 60) {
            auraTimer_ = 0;
            OverlapDamage({b.px, 0.0f, b.pz}, 3.2625f, 12, 15);
        }
        if (++rocketTimer_ >= 60) {
            rocketTimer_ = 0;
            Vec3 unused{0.0f};
            if (Fan(b.a0 - 172.5, 345.0 / 24.0, 6.0f, true, unused)) {
                const size_t pick = size_t(b.rng() % uint32_t(fanHits_.size()));
                pendingRockets_.push_back({f + 30, fanHits_[pick]});
                ++b.c.rockets;
            }
        }
        for (size_t k = 0; k < pendingRockets_.size();) {
            if (pendingRockets_[k].due <= f) {
                const Vec3 p = pendingRockets_[k].point;
                pendingRockets_.erase(pendingRockets_.begin() + long(k));
                OverlapDamage(p, 2.175f, 10, 30);
            } else {
                ++k;
            }
        }
    }

  private:
    struct Arm {
        long lastSearch = -1000000, lastFire = -1000000;
        bool has = false;
        Vec3 target{0.0f};
    };
    struct Pending {
        long due;
        Vec3 point;
    };

    // 25 rays from the character at shot height; the nearest hit, or every hit.
    bool Fan(double start, double stepDegrees, float length, bool everyHit, Vec3& nearest) {
        Battle& b = battle_;
        const Vec3 from{b.px, kShotY, b.pz};
        float best = 1e30f;
        fanHits_.clear();
        for (int k = 0; k < 25; ++k) {
            const double h = (start + stepDegrees * k) * kPi / 180.0;
            const Vec3 direction{float(std::cos(h)), 0.0f, float(std::sin(h))};
            ++b.c.rays;
            RaycastHit hit;
            if (!Physics::Raycast(from, direction, hit, length, b.enemyMask)) {
                continue;
            }
            if (everyHit) {
                fanHits_.push_back(hit.point);
            } else if (hit.distance < best) {
                best = hit.distance;
                nearest = hit.point;
            }
        }
        return everyHit ? !fanHits_.empty() : best < 1e30f;
    }

    void OverlapDamage(Vec3 centre, float radius, size_t most, int damage) {
        ++battle_.c.overlaps;
        const int count = Physics::OverlapSphere(centre, radius, std::span(found_).first(most),
                                                 battle_.enemyMask);
        for (int i = 0; i < count; ++i) {
            if (Enemy* enemy = found_[size_t(i)]->gameObject().GetComponent<Enemy>()) {
                enemy->TakeDamage(damage);
            }
        }
    }

    Battle& battle_;
    // The pools are built with the scene and never destroyed.
    std::vector<Projectile*> bullets_, knives_, arrows_;
    size_t bulletNext_ = 0, knifeNext_ = 0, arrowNext_ = 0;
    Arm arms_[2];
    int knifeTimer_ = 0, arrowTimer_ = 0, auraTimer_ = 0, rocketTimer_ = 0;
    std::vector<Pending> pendingKnives_, pendingRockets_;
    std::vector<Vec3> fanHits_;
    std::array<Collider*, 12> found_{};
};

std::vector<const Enemy*> g_crowd;  // for the crowd samples

void SampleCrowd(Battle& b) {
    const double cpu0 = CpuNow();
    const double wall0 = WallNow();
    const size_t n = g_crowd.size();
    std::vector<float> xs(n), zs(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = g_crowd[i]->transform().Position();
        xs[i] = p.x;
        zs[i] = p.z;
    }
    CrowdSample s;
    s.t = double(b.stepIndex) * kStep;
    float minAll2 = 1e18f, minSettled2 = 1e18f;
    auto settled = [&](size_t i) { return b.stepIndex - g_crowd[i]->diedStep >= 25; };
    for (size_t i = 0; i < n; ++i) {
        const float dxp = xs[i] - b.px, dzp = zs[i] - b.pz;
        const float dp2 = dxp * dxp + dzp * dzp;
        s.nearP3 += dp2 < 9.0f ? 1 : 0;
        s.nearP5 += dp2 < 25.0f ? 1 : 0;
        s.minP = std::min(s.minP, std::sqrt(dp2));
        const bool oldI = settled(i);
        for (size_t j = i + 1; j < n; ++j) {
            const float dx = xs[i] - xs[j], dz = zs[i] - zs[j];
            const float d2 = dx * dx + dz * dz;
            minAll2 = std::min(minAll2, d2);
            if (oldI && settled(j)) {
                minSettled2 = std::min(minSettled2, d2);
            }
            if (d2 >= 0.49f) {
                continue;
            }
            ++s.below07;
            if (d2 < 0.36f) {
                ++s.below06;
                const float mx = 0.5f * (xs[i] + xs[j]) - b.px, mz = 0.5f * (zs[i] + zs[j]) - b.pz;
                s.below06nearP += mx * mx + mz * mz < 2.25f ? 1 : 0;
            }
        }
    }
    s.minAll = std::sqrt(minAll2);
    s.minSettled = std::sqrt(minSettled2);
    b.samples.push_back(s);
    b.sampleCpu += CpuNow() - cpu0;
    b.sampleWall += WallNow() - wall0;
}

// Times the physics world's part of each step, for --phases.
class TimedStepper : public PhysicsStepper {
  public:
    explicit TimedStepper(PhysicsWorld& world) : world_(world) {}
    void Step(float dt) override {
        const double t0 = CpuNow();
        world_.Step(dt);
        seconds += CpuNow() - t0;
    }
    double seconds = 0.0;

  private:
    PhysicsWorld& world_;
};

GameObject& Pooled(Runtime& runtime, const char* name, Battle& battle, Kind kind, float radius,
                   std::vector<Projectile*>* pool) {
    GameObject& object = runtime.CreateObject(name);
    object.SetActive(false);  // out of the world until launched
    object.SetLayer(kTriggerLayer);
    object.AddComponent<SphereCollider>(radius).SetTrigger(true);
    Projectile& projectile = object.AddComponent<Projectile>(battle, kind);
    if (pool) {
        pool->push_back(&projectile);
    }
    return object;
}

}  // namespace

int main(int argc, char** argv) {
    int enemies = 600;
    long frames = 7200;
    bool phases = false;
    PhysicsSettings settings;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg.rfind("--frames=", 0) == 0) {
            frames = std::atol(arg.c_str() + 9);
        } else if (arg == "--phases") {
            phases = true;
        } else if (arg == "--crowd=bullet" || arg == "--crowd=grid") {
            settings.crowd = arg == "--crowd=grid" ? CrowdMode::Grid : CrowdMode::Bullet;
        } else if (!arg.empty() && arg[0] != '-') {
            enemies = std::atoi(arg.c_str());
        } else {
            std::fprintf(stderr,
                         "stress: unknown option %s (use: stress E [--frames=N] "
                         "[--phases] [--crowd=bullet|grid])\n",
                         arg.c_str());
            return 2;
        }
    }
    if (enemies < 1 || frames < 1) {
        std::fprintf(stderr, "stress: E and --frames must be at least 1\n");
        return 2;
    }

    Runtime runtime;
    // The crowd, the character and every pooled shot and saw.
    settings.capacity = enemies + 64;
    PhysicsWorld world(settings);
    TimedStepper timed(world);
    runtime.SetPhysics(phases ? static_cast<PhysicsStepper*>(&timed) : &world);
    PhysicsLayers& layers = world.Layers();
    layers.SetName(kEnemyLayer, "Enemy");
    layers.SetName(kPlayerLayer, "Player");
    layers.SetName(kTriggerLayer, "Trigger");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const bool meets = layer == kEnemyLayer;
        layers.SetCollides(kPlayerLayer, layer, meets);
        layers.SetCollides(kTriggerLayer, layer, meets);
    }
    Battle battle(enemies);

    // The character's body goes into the world first, the enemies next, the saws last; the
    // triggers are made before the enemies so that their reports come first.
    GameObject& player = runtime.CreateObject("Player");
    player.SetLayer(kPlayerLayer);
    player.transform().SetPosition({battle.px, 0.0f, battle.pz});
    player.AddComponent<Rigidbody>().SetKinematic(true);
    player.AddComponent<CapsuleCollider>(0.4f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    player.AddComponent<PlayerMover>(battle);

    std::vector<Projectile*> bullets, knives, arrows;
    for (int i = 0; i < 28; ++i) {
        Pooled(runtime, "Bullet", battle, Kind::Bullet, 0.15f, &bullets);
    }
    for (int i = 0; i < 12; ++i) {
        Pooled(runtime, "Knife", battle, Kind::Knife, 0.15f, &knives);
    }
    for (int i = 0; i < 12; ++i) {
        Pooled(runtime, "Arrow", battle, Kind::Arrow, 0.15f, &arrows);
    }
    GameObject& ring = runtime.CreateObject("Saws");
    SawRing& saws = ring.AddComponent<SawRing>(battle);
    std::vector<GameObject*> sawObjects;
    for (int k = 0; k < 5; ++k) {
        GameObject& saw = Pooled(runtime, "Saw", battle, Kind::Saw, 0.4f, nullptr);
        saw.GetComponent<Projectile>()->SetDamage(10);
        saws.Add(saw);
        sawObjects.push_back(&saw);
    }
    std::vector<Enemy*> crowd;  // built with the scene, never destroyed
    for (int i = 0; i < enemies; ++i) {
        GameObject& enemy = runtime.CreateObject("Enemy");
        enemy.SetLayer(kEnemyLayer);
        enemy.transform().SetPosition(battle.SpawnPoint());
        enemy.AddComponent<Rigidbody>();
        enemy.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
        crowd.push_back(&enemy.AddComponent<Enemy>(battle));
    }
    g_crowd.assign(crowd.begin(), crowd.end());
    if (phases) {
        battle.sampleCrowd = SampleCrowd;
    }
    saws.Place();
    for (GameObject* saw : sawObjects) {
        saw->SetActive(true);
    }
    runtime.CreateObject("Arsenal").AddComponent<Arsenal>(battle, bullets, knives, arrows);

    const double cpu0 = CpuNow();
    const double wall0 = WallNow();
    for (long f = 0; f < frames; ++f) {
        runtime.Frame(1.0 / 60.0);
    }
    const double cpu = CpuNow() - cpu0 - battle.sampleCpu;
    const double wall = WallNow() - wall0 - battle.sampleWall;

    const Counters& c = battle.c;
    StateHash hash;
    hash.Add(player.transform().Position());
    for (const Enemy* enemy : crowd) {
        hash.Add(enemy->transform().Position());
        hash.Add(enemy->Health());
    }
    for (const long counter : {c.frames, c.steps, c.rays, c.overlaps, c.kills, c.bullets, c.strikes,
                               c.knives, c.arrows, c.rockets}) {
        hash.Add(static_cast<int64_t>(counter));
    }
    std::mt19937 generator = battle.rng;  // its next draws stand for its state
    for (int i = 0; i < 4; ++i) {
        hash.Add(static_cast<uint32_t>(generator()));
    }
    if (phases) {
        std::printf("phases (cpu): physics world %.3f s (%.1f%%), the rest %.3f s\n", timed.seconds,
                    100.0 * timed.seconds / cpu, cpu - timed.seconds);
        SampleCrowd(battle);  // at the end, after the clocks stopped
        std::printf(
            "crowd (%s; every 30 s and at the end; centre distances, capsules touch at "
            "0.70, the character's body at 0.75):\n",
            settings.crowd == CrowdMode::Grid ? "grid" : "bullet");
        for (const CrowdSample& s : battle.samples) {
            std::printf(
                "  t=%5.1f s  min pair %.3f (settled %.3f)  pairs<0.6 %ld (%ld by P)  pairs<0.7 "
                "%ld  within 3 of P %d  within 5 %d  nearest to P %.3f\n",
                s.t, double(s.minAll), double(s.minSettled), s.below06, s.below06nearP, s.below07,
                s.nearP3, s.nearP5, double(s.minP));
        }
    }
    std::printf("detail: knives=%ld arrows=%ld rockets=%ld\n", c.knives, c.arrows, c.rockets);
    std::printf(
        "gunwake E=%d cpu_s=%.3f wall_s=%.3f frames=%ld steps=%ld rays=%ld overlaps=%ld "
        "enters=%lld kills=%ld bullets=%ld strikes=%ld peak_rss_mb=%.1f hash=%s\n",
        enemies, cpu, wall, c.frames, c.steps, c.rays, c.overlaps,
        static_cast<long long>(world.Stats().triggerEnters), c.kills, c.bullets, c.strikes,
        gw::bench::PeakResidentMegabytes(), hash.Hex().c_str());
    return 0;
}
