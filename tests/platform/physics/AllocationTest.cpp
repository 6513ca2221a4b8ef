// Counts the program's C++ allocations, to show that a warm physics step makes none on our
// side (Bullet's own pools are sized for the crowd and not counted here).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace gw {
namespace {

class Hits : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    long enters = 0, stays = 0;
};

// Both ways of keeping the crowd apart: Bullet's solver and the crowd grid.
class AllocationTest : public testing::TestWithParam<CrowdMode> {};

TEST_P(AllocationTest, AWarmStepWithReportsAndQueriesAllocatesNothing) {
    Runtime runtime;
    PhysicsWorld world(PhysicsSettings{.crowd = GetParam()});
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 100; ++i) {
        GameObject& enemy = runtime.CreateObject("enemy");
        enemy.transform().SetPosition(
            {static_cast<float>(i % 10) * 1.5f - 7.0f, 0.0f, static_cast<float>(i / 10) * 1.5f});
        crowd.push_back(&enemy.AddComponent<Rigidbody>());
        enemy.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    }
    std::vector<GameObject*> shots;
    Hits* hits = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& shot = runtime.CreateObject("shot");
        shot.AddComponent<SphereCollider>(0.3f).SetTrigger(true);
        hits = &shot.AddComponent<Hits>();
        shots.push_back(&shot);
    }
    std::array<Collider*, 10> found{};
    auto step = [&](int n) {
        for (Rigidbody* body : crowd) {
            const Vec3 to = Vec3(0.0f, 0.0f, 7.0f) - body->Position();
            body->SetVelocity(Length(to) > 0.9f ? Normalized(to) * 2.0f : vec3::zero);
        }
        for (size_t k = 0; k < shots.size(); ++k) {
            // Sweeps back and forth through the crowd; one shot blinks off and on.
            const float x = static_cast<float>((n * 7 + static_cast<int>(k) * 13) % 40) - 20.0f;
            shots[k]->transform().SetPosition({x, 1.1f, 7.0f + static_cast<float>(k)});
        }
        shots[0]->SetActive(n % 10 != 0);
        world.Step(0.02f);
        RaycastHit hit;
        Physics::Raycast({-20.0f, 1.1f, 7.0f}, {1.0f, 0.0f, 0.0f}, hit, 40.0f);
        Physics::OverlapSphere({0.0f, 0.0f, 7.0f}, 3.0f, found);
    };
    for (int n = 0; n < 400; ++n) {
        step(n);
    }
    const long before = g_allocations.load();
    for (int n = 400; n < 600; ++n) {
        step(n);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(hits->enters, 0) << "the shots never met the crowd";
}

// A pool's members are made once and hidden; handing one out again puts its body back into
// the world, which must not allocate, or every spawn of a battle would.
TEST_P(AllocationTest, APoolsMembersReenterTheWorldWithoutAllocating) {
    Runtime runtime;
    PhysicsWorld world(PhysicsSettings{.crowd = GetParam()});
    std::vector<GameObject*> pool;
    for (int i = 0; i < 20; ++i) {
        GameObject& member = runtime.CreateObject("member");
        member.transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        member.AddComponent<Rigidbody>();
        member.AddComponent<CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
        member.SetActive(false);
        pool.push_back(&member);
    }
    world.Step(0.02f);
    const long before = g_allocations.load();
    for (int round = 0; round < 3; ++round) {
        for (GameObject* member : pool) {
            member->SetActive(true);
            world.Step(0.02f);
            member->SetActive(false);
        }
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Crowd, AllocationTest, testing::Values(CrowdMode::Bullet, CrowdMode::Grid),
                         [](const testing::TestParamInfo<CrowdMode>& mode) {
                             return mode.param == CrowdMode::Grid ? "Grid" : "Bullet";
                         });

}  // namespace
}  // namespace gw
