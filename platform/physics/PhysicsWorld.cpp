#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/BulletBlocks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CrowdGrid.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

#ifdef BT_USE_DOUBLE_PRECISION
#error "the physics module is written for single-precision Bullet"
#endif

namespace gw {

// One volume of a collider, owned by the world, kept while the collider is out of the world
// so that re-enabling a pooled object allocates nothing.
struct PhysicsVolume {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;                  // the body this volume carries while in the world
    btCollisionShape* shape = nullptr;          // shared by every volume of that kind and size
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when built for a body
    bool builtAsBody = false;
    bool builtKinematic = false;
    float builtMass = 0.0f;
    bool inWorld = false;
    bool inBullet = false;  // in Bullet's world: in the game's world, or parked
    bool badLayerReported = false;
    size_t liveIndex = 0;  // place in Impl::live while in the world
    size_t ownIndex = 0;   // place in Impl::volumes
    uint64_t life = 0;     // new on every entry into the world: overlaps start afresh
    int layer = 0;
    Vec3 dims{0.0f};  // the shape's size in world units, as built
    Vec3 lastPosition{0.0f};
    Quat lastRotation = IdentityQuat();
    Vec3 lastScale{1.0f};
    Vec3 moveVelocity{0.0f};  // the part of a dynamic body's velocity that is MovePosition's
    Vec3 kinematicTarget{0.0f};
    bool writeBack = false;
    bool crowdMember = false;  // a dynamic body the crowd grid moves (kinematic in Bullet)
    int crowdIndex = -1;       // its place in this step's crowd
};

namespace {

PhysicsWorld* g_current = nullptr;
// Crowd members move every step yet meet only triggers in Bullet: leaves stretched ahead of
// their motion (a share of the body's half size) spare Bullet refitting and re-pairing
// thousands of them each step. Bullet's own crowd keeps Bullet's default, none.
constexpr float kCrowdLeafPrediction = 0.5f;

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// The collider's size in world units under the object's scale.
Vec3 WorldDimensions(const Collider& collider, Vec3 dims, Vec3 scale) {
    switch (collider.GetShape()) {
        case Collider::Shape::Sphere:
            return Vec3(dims.x * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)), 0, 0);
        case Collider::Shape::Box:
            return dims * glm::abs(scale);
        case Collider::Shape::Capsule:
            return Vec3(dims.x * MaxAbs(scale.x, scale.z), dims.y * std::fabs(scale.y), 0);
    }
    return dims;
}

std::unique_ptr<btCollisionShape> MakeShape(Collider::Shape kind, Vec3 dims) {
    // Bullet dislikes shapes of no size; a vanishing volume still touches almost nothing.
    constexpr float kTiny = 1e-4f;
    switch (kind) {
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(dims.x, kTiny));
        case Collider::Shape::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(dims * 0.5f, Vec3(kTiny))));
        case Collider::Shape::Capsule: {
            const float radius = std::max(dims.x, kTiny);
            // The height includes both caps; a capsule shorter than its width is a sphere.
            const float segment = std::max(dims.y - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, segment);
        }
    }
    return nullptr;
}

struct TriggerPair {
    uint64_t serialA, serialB;  // serialA < serialB: creation order of the two volumes
    uint64_t lifeA, lifeB;
    EntityId idA, idB;

    auto Key() const { return std::tie(serialA, serialB, lifeA, lifeB); }
    bool operator<(const TriggerPair& o) const { return Key() < o.Key(); }
    bool operator==(const TriggerPair& o) const { return Key() == o.Key(); }
};

// Casts select by our layer bits and the trigger flag, not by Bullet's filter pairs.
bool QueryAccepts(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) {
        return false;
    }
    if (!triggers && !object->hasContactResponse()) {
        return false;
    }
    return object->getUserPointer() != nullptr;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, mask, triggers);
    }
    uint32_t mask;
    bool triggers;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(std::span<Collider*> results, uint32_t layerMask, bool hitTriggers,
                    const btCollisionObject* query)
        : out(results), mask(layerMask), triggers(hitTriggers), self(query) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the buffer is full the rest is not even tested.
        return count < out.size() && QueryAccepts(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= 0.0f) {
            return 0;  // a near miss, not an overlap
        }
        const btCollisionObject* object = a->getCollisionObject();
        if (object == self) {
            object = b->getCollisionObject();
        }
        Collider* collider = static_cast<PhysicsVolume*>(object->getUserPointer())->collider;
        const auto filled = out.begin() + static_cast<std::ptrdiff_t>(count);
        if (count < out.size() && std::find(out.begin(), filled, collider) == filled) {
            out[count++] = collider;
        }
        return 0;
    }

    std::span<Collider*> out;
    size_t count = 0;
    uint32_t mask;
    bool triggers;
    const btCollisionObject* self;
};

// With the crowd grid on, Bullet keeps no contact pairs of crowd members with solid volumes:
// the grid separates those, and thousands of kinematic pairs would only cost time. Pairs with
// a trigger stay, for the overlap reports.
struct CrowdPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) {
            return true;
        }
        const auto* volumeA = static_cast<const PhysicsVolume*>(objectA->getUserPointer());
        const auto* volumeB = static_cast<const PhysicsVolume*>(objectB->getUserPointer());
        return !(volumeA && volumeA->crowdMember) && !(volumeB && volumeB->crowdMember);
    }
};

}  // namespace

// Bullet's dynamics world as the game uses it, with the work its bodies never need left
// out (the results are the same to the bit):
// - no body asks for continuous collision (no motion threshold is set), so predictive
//   contacts never arise, and their search would integrate every body once more only to
//   throw the result away;
// - there is no gravity and no force, so applying them adds zeros;
// - no body is damped, and damping by zero multiplies each velocity by 1 (two powers per
//   body and step);
// - nothing sleeps (every body is built never to deactivate, and a parked one is held off
//   by its own state) and no body has a motion state, so the passes over every body that
//   update sleeping and motion states change nothing.
// Each pass skipped is a walk over every body of a crowd, a cache miss each.
//
// Switched-off pooled volumes wait parked in the world (see Park), far from play, not
// simulated: their boxes never change, so updating them every step (what Bullet does for
// every object) only walked hundreds of pooled shots, coins and enemies for nothing.
// Bullet's tree broadphase keeps each proxy on the list of the step its box was last set
// in, and moves a proxy whose box was not set for a whole step into its tree of resting
// objects (new tree nodes, and pairs then found in another order). So a parked proxy
// leaves those lists while it waits, and skipping its box leaves the broadphase exactly as
// updating it would; it rejoins them just before its box is set again or it leaves the
// world. The objects a step must visit are kept as bits by their place in Bullet's object
// array, so the step walks them in Bullet's own order without touching the parked ones.
class GameDynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::addRigidBody;

    GameDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        // Bullet made its own island manager; ours walks only the objects in play.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = &islands_;
        m_ownsIslandManager = false;
    }

    void applyGravity() override {}
    void clearForces() override {}
    void synchronizeMotionStates() override {}

    // Room for the bits of this many objects, made at set-up.
    void ReserveObjects(int objects) { visit_.reserve(static_cast<size_t>(objects / 64 + 1)); }

    void updateAabbs() override {
        ForEachVisited([this](btCollisionObject& object, int index) {
            if (!IsParked(object)) {
                updateSingleAabb(&object);
                return;
            }
            // Its shape changed while it waited: its box moves once, as it would have.
            RejoinStepLists(object);
            updateSingleAabb(&object);
            LeaveStepLists(object);
            SetVisited(index, false);
        });
    }

    void ParkedShapeChanged(btCollisionObject& object) {
        SetVisited(object.getWorldArrayIndex(), true);
    }

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        SetVisited(object->getWorldArrayIndex(), true);
    }

    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        SetVisited(body->getWorldArrayIndex(), true);
    }

    void removeCollisionObject(btCollisionObject* object) override {
        if (IsParked(*object)) {
            RejoinStepLists(*object);
        }
        const int gap = object->getWorldArrayIndex();
        const bool lastVisited = Visited(m_collisionObjects.size() - 1);
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        // Bullet fills the gap with the last object of its array: its bit moves with it.
        if (gap >= 0 && gap < m_collisionObjects.size()) {
            SetVisited(gap, lastVisited);
        }
        SetVisited(m_collisionObjects.size(), false);
    }

    // The object has been made inert and moved to its parking place.
    void Park(btCollisionObject& object) {
        object.forceActivationState(DISABLE_SIMULATION);
        updateSingleAabb(&object);
        LeaveStepLists(object);
        SetVisited(object.getWorldArrayIndex(), false);
    }

    // Before the object is placed back in play.
    void Unpark(btCollisionObject& object) {
        if (IsParked(object)) {
            RejoinStepLists(object);
        }
        object.forceActivationState(DISABLE_DEACTIVATION);
        SetVisited(object.getWorldArrayIndex(), true);
    }

  protected:
    void updateActivationState(btScalar) override {}

    // Only objects in play can be kinematic bodies (a parked one is a static object).
    void saveKinematicState(btScalar timeStep) override {
        ForEachVisited([timeStep](btCollisionObject& object, int) {
            btRigidBody* body = btRigidBody::upcast(&object);
            if (body && body->getActivationState() != ISLAND_SLEEPING &&
                body->isKinematicObject()) {
                body->saveKinematicState(timeStep);
            }
        });
    }

    void createPredictiveContacts(btScalar) override {
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
        }
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) {
                continue;
            }
            if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) {
                body->applyDamping(timeStep);
            }
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

  private:
    static bool IsParked(const btCollisionObject& object) {
        return object.getActivationState() == DISABLE_SIMULATION;
    }
    btDbvtBroadphase& Broadphase() { return *static_cast<btDbvtBroadphase*>(getBroadphase()); }
    static btDbvtProxy& Proxy(btCollisionObject& object) {
        return *static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    }
    void RejoinStepLists(btCollisionObject& object) {
        auto& proxy = Proxy(object);
        Link(proxy, Broadphase().m_stageRoots[proxy.stage]);
    }
    void LeaveStepLists(btCollisionObject& object) {
        auto& proxy = Proxy(object);
        Unlink(proxy, Broadphase().m_stageRoots[proxy.stage]);
    }

    bool Visited(int index) const {
        const auto word = static_cast<size_t>(index) / 64;
        return index >= 0 && word < visit_.size() &&
               (visit_[word] >> (static_cast<unsigned>(index) % 64) & 1u) != 0;
    }
    void SetVisited(int index, bool visited) {
        const auto word = static_cast<size_t>(index) / 64;
        const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(index) % 64);
        if (word >= visit_.size()) {
            if (!visited) {
                return;
            }
            visit_.resize(word + 1, 0);
        }
        visit_[word] = visited ? visit_[word] | bit : visit_[word] & ~bit;
    }
    // In ascending array order, as Bullet's own walks.
    template <typename Visit>
    void ForEachVisited(Visit&& visit) {
        for (size_t word = 0; word < visit_.size(); ++word) {
            uint64_t bits = visit_[word];
            while (bits != 0) {
                const int index = static_cast<int>(word * 64) + std::countr_zero(bits);
                bits &= bits - 1;
                assert(index < m_collisionObjects.size());
                visit(*m_collisionObjects[index], index);
            }
        }
    }

    // The broadphase's own list steps, on its own doubly linked lists.
    static void Link(btDbvtProxy& proxy, btDbvtProxy*& list) {
        proxy.links[0] = nullptr;
        proxy.links[1] = list;
        if (list) {
            list->links[0] = &proxy;
        }
        list = &proxy;
    }
    static void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
        if (proxy.links[0]) {
            proxy.links[0]->links[1] = proxy.links[1];
        } else {
            list = proxy.links[1];
        }
        if (proxy.links[1]) {
            proxy.links[1]->links[0] = proxy.links[0];
        }
        proxy.links[0] = proxy.links[1] = nullptr;
    }

    // Bullet's island search (with its static-object optimisation, as built) numbers the
    // bodies that are neither static nor kinematic in array order and marks every other
    // object as outside all islands. A parked object is static and belongs to no pair or
    // manifold, so walking only the objects in play gives every island, tag and union the
    // same values; a parked object's stale marks are read by nothing until its next step
    // in play sets them again.
    class IslandManager final : public btSimulationIslandManager {
      public:
        explicit IslandManager(GameDynamicsWorld& world) : world_(world) {}

        void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
            int index = 0;
            world_.ForEachVisited([&index](btCollisionObject& object, int) {
                if (!object.isStaticOrKinematicObject()) {
                    object.setIslandTag(index++);
                }
                object.setCompanionId(-1);
                object.setHitFraction(1.0f);
            });
            initUnionFind(index);
            findUnions(dispatcher, world);
        }

        void storeIslandActivationState(btCollisionWorld*) override {
            int index = 0;
            btUnionFind& unions = getUnionFind();
            world_.ForEachVisited([&index, &unions](btCollisionObject& object, int place) {
                if (!object.isStaticOrKinematicObject()) {
                    object.setIslandTag(unions.find(index));
                    unions.getElement(index).m_sz = place;
                    object.setCompanionId(-1);
                    ++index;
                } else {
                    object.setIslandTag(-1);
                    object.setCompanionId(-2);
                }
            });
        }

      private:
        GameDynamicsWorld& world_;
    };

    std::vector<uint64_t> visit_;  // a bit per object a step visits, by array place
    IslandManager islands_{*this};
};

// Two and a half pairs per body in a dense crowd, with room to spare; never below Bullet's
// own default.
int PairsFor(const PhysicsSettings& settings) {
    return std::max(4096, std::max(settings.capacity, 1) * 4);
}

// Bullet's dispatcher and solver keep their working lists from step to step and grow them
// when a step needs more; sized for the world up front, a crowd that grows in a battle does
// not reach the heap.
class PresizedDispatcher final : public btCollisionDispatcher {
  public:
    PresizedDispatcher(btCollisionConfiguration* config, int pairs)
        : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(pairs);
    }
};

class PresizedSolver final : public btSequentialImpulseConstraintSolver {
  public:
    PresizedSolver(int bodies, int pairs) {
        // A manifold holds up to four points; each point has a contact and a friction row.
        const int points = pairs * 2;
        m_tmpSolverBodyPool.reserve(bodies);
        m_tmpSolverContactConstraintPool.reserve(points);
        m_tmpSolverContactFrictionConstraintPool.reserve(points);
        m_orderTmpConstraintPool.reserve(points);
        m_orderFrictionConstraintPool.reserve(points);
    }
};

// The broadphase's pair table has no way to be sized up front: it doubles when a pair finds
// it full. Adding as many stand-in pairs as the world is built for, and taking them out
// again, leaves the table at that size (its order and content are as before: empty).
void GrowPairTable(btOverlappingPairCache& pairs, int count, btDispatcher* dispatcher) {
    const btVector3 origin(0, 0, 0);
    std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(count) + 1,
                                            btBroadphaseProxy(origin, origin, nullptr, -1, -1));
    for (size_t i = 0; i < standIns.size(); ++i) {
        standIns[i].m_uniqueId = static_cast<int>(i) + 1;
    }
    for (size_t i = 1; i < standIns.size(); ++i) {
        pairs.addOverlappingPair(&standIns[0], &standIns[i]);
    }
    for (size_t i = standIns.size() - 1; i >= 1; --i) {
        pairs.removeOverlappingPair(&standIns[0], &standIns[i], dispatcher);
    }
}

// Bullet's island lists, its solver's rows and its dispatcher's manifold list grow to the
// largest crowd a step has met, and some of them cannot be sized from outside. One step of a
// packed crowd as large as the world is built for grows them all up front. It runs in a
// broadphase of its own, thrown away after, so the world's own broadphase and pair table
// never see it, and it leaves the world empty, as it was.
void GrowStepLists(btDiscreteDynamicsWorld& world, int bodies) {
    btDbvtBroadphase scratch;
    btBroadphaseInterface* own = world.getBroadphase();
    world.setBroadphase(&scratch);
    btSphereShape ball(0.5f);
    btVector3 inertia(0, 0, 0);
    ball.calculateLocalInertia(1.0f, inertia);
    const btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball, inertia);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies))));
    std::vector<std::unique_ptr<btRigidBody>> crowd;
    crowd.reserve(static_cast<size_t>(bodies));
    for (int i = 0; i < bodies; ++i) {
        // Each ball presses on its four neighbours, as in a dense crowd.
        auto body = std::make_unique<btRigidBody>(info);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(static_cast<float>(i % side) * 0.95f, 0.0f,
                                 static_cast<float>(i / side) * 0.95f));
        body->setWorldTransform(pose);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        crowd.push_back(std::move(body));
    }
    world.stepSimulation(0.02f, 0, 0.02f);
    for (auto& body : crowd) {
        world.removeCollisionObject(body.get());
    }
    world.setBroadphase(own);
}

btDefaultCollisionConstructionInfo PoolSizes(const PhysicsSettings& settings) {
    const int pairs = PairsFor(settings);
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = pairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = pairs;
    return info;
}

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings)
        : config(PoolSizes(settings)),
          dispatcher(&config, PairsFor(settings)),
          solver(std::max(settings.capacity, 1), PairsFor(settings)) {
        world.setGravity(btVector3(0, 0, 0));
        world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
        queryObject.setCollisionShape(&querySphere);
        // The island search sizes its table to the bodies of each step; sized for the
        // world up front it never grows in a battle.
        world.getSimulationIslandManager()->getUnionFind().allocate(std::max(settings.capacity, 1));
        world.getSimulationIslandManager()->getUnionFind().reset(0);
        GrowPairTable(*broadphase.getOverlappingPairCache(), PairsFor(settings), &dispatcher);
        GrowStepLists(world, std::max(settings.capacity, 1));
        world.ReserveObjects(4 * std::max(settings.capacity, 1024));
        current.reserve(kTriggerPairs);
        previous.reserve(kTriggerPairs);
        entered.reserve(kTriggerPairs);
        ReserveVolumes(static_cast<size_t>(std::max(settings.capacity, 1)));
        crowdMode = settings.crowd;
        if (crowdMode == CrowdMode::Grid) {
            world.getPairCache()->setOverlapFilterCallback(&crowdFilter);
            broadphase.setVelocityPrediction(kCrowdLeafPrediction);
        }
    }

    static constexpr size_t kTriggerPairs = 1024;

    CrowdPairFilter crowdFilter;  // before the world, which may call it until it goes
    btDefaultCollisionConfiguration config;
    PresizedDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    PresizedSolver solver;
    GameDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsVolume>> volumes;
    std::vector<PhysicsVolume*> live;  // in the world
    // Blank volumes made with the world: a collider switched on for the first time in a
    // battle (a pooled shot's first flight) takes one instead of reaching the heap.
    std::vector<std::unique_ptr<PhysicsVolume>> spareVolumes;
    size_t volumeCapacity = 0;
    uint64_t nextLife = 1;
    uint64_t layersRevision = 0;

    std::vector<TriggerPair> current, previous, entered;

    // Volumes of one kind and size share a shape: a crowd of identical enemies then keeps
    // one shape hot in the cache instead of thousands scattered through memory. Kept sorted
    // by key in room made with the world, since a size first met in a battle (an ability's
    // shot grown by a level-up) must not reach the heap for its entry.
    using ShapeKey = std::tuple<int, float, float, float>;
    struct SharedShape {
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    std::vector<SharedShape> shapes;

    void ReserveVolumes(size_t count) {
        volumeCapacity = count;
        volumes.reserve(count);
        live.reserve(count);
        shapes.reserve(count);
        spareVolumes.reserve(count);
        while (spareVolumes.size() < count) {
            spareVolumes.push_back(std::make_unique<PhysicsVolume>());
        }
    }
    std::unique_ptr<PhysicsVolume> TakeVolume() {
        if (spareVolumes.empty()) {
            return std::make_unique<PhysicsVolume>();
        }
        std::unique_ptr<PhysicsVolume> volume = std::move(spareVolumes.back());
        spareVolumes.pop_back();
        return volume;
    }
    void GiveBackVolume(std::unique_ptr<PhysicsVolume> volume) {
        if (spareVolumes.size() < volumeCapacity) {
            *volume = PhysicsVolume{};
            spareVolumes.push_back(std::move(volume));
        }
    }

    static ShapeKey KeyOf(Collider::Shape kind, Vec3 dims) {
        return {static_cast<int>(kind), dims.x, dims.y, dims.z};
    }
    std::vector<SharedShape>::iterator FindShape(const ShapeKey& key) {
        return std::lower_bound(shapes.begin(), shapes.end(), key,
                                [](const SharedShape& s, const ShapeKey& k) { return s.key < k; });
    }
    btCollisionShape* AcquireShape(Collider::Shape kind, Vec3 dims) {
        const ShapeKey key = KeyOf(kind, dims);
        auto it = FindShape(key);
        if (it == shapes.end() || it->key != key) {
            it = shapes.insert(it, SharedShape{key, MakeShape(kind, dims), 0});
        }
        ++it->users;
        return it->shape.get();
    }
    void ReleaseShape(Collider::Shape kind, Vec3 dims) {
        const ShapeKey key = KeyOf(kind, dims);
        auto it = FindShape(key);
        if (it != shapes.end() && it->key == key && --it->users == 0) {
            shapes.erase(it);
        }
    }

    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    CrowdMode crowdMode = CrowdMode::Bullet;
    CrowdGrid crowd;
};

// ---- the world ----

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : impl_((BulletBlocks::Install(), BulletBlocks::Reserve(std::max(settings.capacity, 1)),
             std::make_unique<Impl>(settings))),
      previous_(g_current) {
    g_current = this;
    impl_->layersRevision = layers_.Revision();
}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* runtime = Runtime::CurrentOrNull(); runtime && runtime->Physics() == this) {
        runtime->SetPhysics(nullptr);
    }
    for (auto& volume : impl_->volumes) {
        if (volume->inBullet) {
            impl_->world.removeCollisionObject(volume->object.get());
        }
        if (volume->body) {
            volume->body->carrier_ = nullptr;
        }
        volume->collider->volume_ = nullptr;
        volume->collider->world_ = nullptr;
    }
    impl_->volumes.clear();
    if (g_current == this) {
        g_current = previous_;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    assert(g_current && "no physics world exists");
    return *g_current;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    return g_current;
}

int64_t PhysicsWorld::EngineAllocations() {
    return BulletBlocks::HeapAllocations();
}

size_t PhysicsWorld::VolumeCount() const {
    return impl_->live.size();
}

PhysicsWorld::Holdings PhysicsWorld::Held() const {
    return {impl_->volumes.size(), static_cast<size_t>(impl_->world.getNumCollisionObjects()),
            impl_->shapes.size()};
}

PhysicsWorld* PhysicsWorld::WorldOf(const Rigidbody& body) {
    return body.carrier_ ? body.carrier_->collider->world_ : g_current;
}

Rigidbody* PhysicsWorld::BodyOf(const PhysicsVolume* volume) {
    return volume && volume->inWorld ? volume->body : nullptr;
}

bool PhysicsWorld::IsInWorld(const PhysicsVolume* volume) {
    return volume && volume->inWorld;
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
    if (body.carrier_) {
        body.carrier_->body = nullptr;
        body.carrier_ = nullptr;
    }
}

namespace {

btTransform Pose(const PhysicsVolume& volume, Vec3 position, Quat rotation) {
    const Vec3 offset = rotation * (volume.collider->Center() * volume.lastScale);
    return btTransform(ToBt(rotation), ToBt(position + offset));
}

int CollisionFlags(const PhysicsVolume& volume) {
    int flags = 0;
    if (!volume.builtAsBody) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (volume.builtKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (volume.collider->IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    return flags;
}

}  // namespace

// True when the volume's Bullet object matches its body link as built.
static bool BuiltAsLinked(const PhysicsVolume& v, CrowdMode crowdMode) {
    const bool asBody = v.body != nullptr;
    const bool crowdMember = crowdMode == CrowdMode::Grid && asBody && !v.body->IsKinematic() &&
                             !v.collider->IsTrigger();
    const bool kinematic = asBody && (v.body->IsKinematic() || crowdMember);
    const float mass = asBody && !kinematic ? v.body->Mass() : 0.0f;
    return v.object && v.builtAsBody == asBody &&
           (!asBody || (v.builtKinematic == kinematic && v.builtMass == mass));
}

// Makes the Bullet object match the volume's body link; keeps it when it already does.
static void Build(PhysicsVolume& v, CrowdMode crowdMode) {
    const bool asBody = v.body != nullptr;
    // A crowd member sits in Bullet as a kinematic body: the grid moves it, Bullet only sees it.
    v.crowdMember = crowdMode == CrowdMode::Grid && asBody && !v.body->IsKinematic() &&
                    !v.collider->IsTrigger();
    const bool kinematic = asBody && (v.body->IsKinematic() || v.crowdMember);
    const float mass = asBody && !kinematic ? v.body->Mass() : 0.0f;
    assert(v.shape && "a volume gets its shape before its Bullet object");
    if (BuiltAsLinked(v, crowdMode)) {
        v.object->setCollisionFlags(CollisionFlags(v));
        return;
    }
    if (asBody) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            v.shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, v.shape, inertia);
        info.m_friction = 0.0f;
        info.m_restitution = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        if (!kinematic) {
            // Characters and enemies stand upright on the floor whatever pushes them.
            body->setAngularFactor(0.0f);
            body->setLinearFactor(btVector3(1, 0, 1));
        }
        // Bodies never turn, so the gyroscopic term is always zero: skip computing it.
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        v.object = std::move(body);
    } else {
        v.object = std::make_unique<btCollisionObject>();
        v.object->setCollisionShape(v.shape);
        v.object->setFriction(0.0f);
        v.object->setRestitution(0.0f);
    }
    v.builtAsBody = asBody;
    v.builtKinematic = kinematic;
    v.builtMass = mass;
    v.object->setUserPointer(&v);
    v.object->setCollisionFlags(CollisionFlags(v));
    // Nothing sleeps: a resting crowd must still react the moment the character arrives.
    v.object->setActivationState(DISABLE_DEACTIVATION);
}

// ---- keeping volumes in the Bullet world ----

namespace {

// Puts the volume into Bullet's world, or takes it out of its parking place there.
void Insert(GameDynamicsWorld& world, PhysicsVolume& v, const PhysicsLayers& layers) {
    const int layer = v.collider->gameObject().Layer();
    v.layer = layer;
    if ((layer < 0 || layer >= kLayerCount) && !v.badLayerReported) {
        v.badLayerReported = true;
        Log::Error("physics: object \"" + v.collider->gameObject().Name() + "\" is on layer " +
                   std::to_string(layer) + "; layers are 0 to 31, so its volume meets nothing");
    }
    const auto group = static_cast<int>(LayerBit(layer));
    const auto mask = static_cast<int>(layers.CollisionMask(layer));
    btCollisionObject* object = v.object.get();
    if (v.inBullet) {
        object->setCollisionFlags(CollisionFlags(v));
        world.Unpark(*object);
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        // Back from far away: the broadphase moves its leaf and finds its pairs at once.
        world.updateSingleAabb(object);
        return;
    }
    if (auto* body = btRigidBody::upcast(object)) {
        world.addRigidBody(body, group, mask);
        body->setGravity(btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(object, group, mask);
    }
    v.inBullet = true;
}

// Switches a volume off without taking it out of Bullet's world: leaving and entering
// Bullet's broadphase allocates its tree nodes and proxy every time, and pooled objects
// (shots, enemies, coins) come and go many times a second. A parked volume has no pairs,
// meets nothing (no filter bits), is not simulated and waits at a place of its own far
// from play, so that coming back is a move of its leaf that finds its pairs anew.
void Park(GameDynamicsWorld& world, btCollisionDispatcher& dispatcher, PhysicsVolume& v) {
    btCollisionObject* object = v.object.get();
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    world.getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
        proxy, &dispatcher);
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (auto* body = btRigidBody::upcast(object)) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    constexpr float kParkingDistance = 1.0e5f;
    constexpr float kParkingSpacing = 64.0f;
    const auto slot = static_cast<float>(v.ownIndex % 1024);
    const auto row = static_cast<float>(v.ownIndex / 1024);
    btTransform far;
    far.setIdentity();
    far.setOrigin(btVector3(kParkingDistance + slot * kParkingSpacing, -kParkingDistance,
                            kParkingDistance + row * kParkingSpacing));
    object->setWorldTransform(far);
    if (auto* body = btRigidBody::upcast(object)) {
        body->setInterpolationWorldTransform(far);
    }
    world.Park(*object);
}

void ApplyStartVelocity(PhysicsVolume& v) {
    if (auto* body = btRigidBody::upcast(v.object.get()); body && v.body) {
        const Vec3 velocity = v.body->IsKinematic() ? Vec3(0.0f) : v.body->Velocity();
        body->setLinearVelocity(btVector3(velocity.x, 0, velocity.z));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->clearForces();
    }
}

void Place(PhysicsVolume& v, Vec3 position, Quat rotation) {
    const btTransform pose = Pose(v, position, rotation);
    v.object->setWorldTransform(pose);
    if (auto* body = btRigidBody::upcast(v.object.get())) {
        // A teleport: a kinematic body must not read it as a fast move.
        body->setInterpolationWorldTransform(pose);
    }
    v.lastPosition = position;
    v.lastRotation = rotation;
}

}  // namespace

void PhysicsWorld::IgnoreSiblings(PhysicsVolume& v, bool ignore) {
    for (const auto& component : v.collider->gameObject().Components()) {
        auto* sibling = dynamic_cast<Collider*>(component.get());
        if (!sibling || sibling == v.collider || !sibling->volume_ || !sibling->volume_->inWorld) {
            continue;
        }
        btCollisionObject* other = sibling->volume_->object.get();
        v.object->setIgnoreCollisionCheck(other, ignore);
        other->setIgnoreCollisionCheck(v.object.get(), ignore);
    }
}

Rigidbody* PhysicsWorld::FindBody(const PhysicsVolume& volume) {
    for (const auto& component : volume.collider->gameObject().Components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
            const bool free = !body->carrier_ || body->carrier_ == &volume;
            return body->Enabled() && !body->IsDestroying() && free ? body : nullptr;
        }
    }
    return nullptr;
}

void PhysicsWorld::AddVolume(Collider& collider) {
    Impl& m = *impl_;
    PhysicsVolume* v = collider.volume_;
    if (!v) {
        std::unique_ptr<PhysicsVolume> owned = m.TakeVolume();
        v = owned.get();
        v->collider = &collider;
        v->ownIndex = m.volumes.size();
        m.volumes.push_back(std::move(owned));
        collider.volume_ = v;
        collider.world_ = this;
    }
    if (v->inWorld) {
        return;
    }
    Transform& t = collider.transform();
    v->lastScale = t.LossyScale();
    const Vec3 dims = WorldDimensions(collider, collider.Dimensions(), v->lastScale);
    if (!v->shape || dims != v->dims) {
        RebuildShape(*v, dims);
    }
    v->body = FindBody(*v);
    if (v->body) {
        v->body->carrier_ = v;
    }
    if (v->inBullet && !BuiltAsLinked(*v, m.crowdMode)) {
        m.world.removeCollisionObject(v->object.get());
        v->inBullet = false;
    }
    Build(*v, m.crowdMode);
    Place(*v, t.Position(), t.Rotation());
    ApplyStartVelocity(*v);
    v->moveVelocity = Vec3(0.0f);
    v->writeBack = false;
    Insert(m.world, *v, layers_);
    IgnoreSiblings(*v, true);
    v->inWorld = true;
    v->life = m.nextLife++;
    v->liveIndex = m.live.size();
    m.live.push_back(v);
    if (m.crowdMode == CrowdMode::Grid && m.volumes.size() > m.crowd.BodyCapacity()) {
        m.crowd.Reserve(2 * m.volumes.size(), 2 * m.volumes.size());  // set-up, not the step
    }
}

void PhysicsWorld::RemoveVolume(Collider& collider) {
    Impl& m = *impl_;
    PhysicsVolume* v = collider.volume_;
    if (!v || !v->inWorld) {
        return;
    }
    IgnoreSiblings(*v, false);
    Park(m.world, m.dispatcher, *v);
    PhysicsVolume* last = m.live.back();
    m.live[v->liveIndex] = last;
    last->liveIndex = v->liveIndex;
    m.live.pop_back();
    v->inWorld = false;
    if (v->body) {
        v->body->carrier_ = nullptr;
        v->body = nullptr;
    }
}

void PhysicsWorld::ReleaseVolume(Collider& collider) {
    Impl& m = *impl_;
    PhysicsVolume* v = collider.volume_;
    if (!v) {
        return;
    }
    RemoveVolume(collider);
    if (v->inBullet) {
        m.world.removeCollisionObject(v->object.get());
        v->inBullet = false;
    }
    v->object.reset();
    if (v->shape) {
        m.ReleaseShape(collider.GetShape(), v->dims);
    }
    collider.volume_ = nullptr;
    collider.world_ = nullptr;
    const size_t index = v->ownIndex;
    std::swap(m.volumes[index], m.volumes.back());
    m.volumes[index]->ownIndex = index;
    m.GiveBackVolume(std::move(m.volumes.back()));  // v, blank again
    m.volumes.pop_back();
}

// Takes the volume out of Bullet and puts it back with its body link, build and filters
// made anew; its overlaps go on (same life), since it never left the game's world.
void PhysicsWorld::Reinsert(PhysicsVolume& v) {
    GameDynamicsWorld& world = impl_->world;
    IgnoreSiblings(v, false);
    world.removeCollisionObject(v.object.get());
    v.inBullet = false;
    if (v.body) {
        v.body->carrier_ = nullptr;
    }
    v.body = FindBody(v);
    if (v.body) {
        v.body->carrier_ = &v;
    }
    Build(v, impl_->crowdMode);
    Place(v, v.lastPosition, v.lastRotation);
    ApplyStartVelocity(v);
    v.moveVelocity = Vec3(0.0f);
    Insert(world, v, layers_);
    IgnoreSiblings(v, true);
}

void PhysicsWorld::RebuildShape(PhysicsVolume& v, Vec3 dims) {
    btDiscreteDynamicsWorld& world = impl_->world;
    btCollisionShape* old = v.shape;
    const Vec3 oldDims = v.dims;
    v.shape = impl_->AcquireShape(v.collider->GetShape(), dims);
    v.dims = dims;
    if (!v.object) {
        return;  // the shape goes in when the object is built
    }
    v.object->setCollisionShape(v.shape);
    if (v.inBullet && !v.inWorld) {
        impl_->world.ParkedShapeChanged(*v.object);
    }
    if (v.inWorld) {
        // Pair algorithms were made for the old shape.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            v.object->getBroadphaseHandle(), &impl_->dispatcher);
        world.updateSingleAabb(v.object.get());
    }
    if (old) {
        impl_->ReleaseShape(v.collider->GetShape(), oldDims);
    }
}

void PhysicsWorld::VolumeChanged(Collider& collider) {
    Impl& m = *impl_;
    PhysicsVolume* v = collider.volume_;
    if (!v || !v->object) {
        return;
    }
    if (v->inWorld) {  // a parked volume takes its flags when it comes back
        v->object->setCollisionFlags(CollisionFlags(*v));
    }
    if (v->inWorld && v->body && m.crowdMode == CrowdMode::Grid &&
        v->crowdMember != (!v->body->IsKinematic() && !collider.IsTrigger())) {
        Reinsert(*v);  // a trigger body is no crowd member, a solid one is
    }
    const Vec3 dims = WorldDimensions(collider, collider.Dimensions(), v->lastScale);
    if (dims != v->dims) {
        RebuildShape(*v, dims);
    }
    if (v->inWorld) {
        Place(*v, v->lastPosition, v->lastRotation);
        m.world.updateSingleAabb(v->object.get());
    }
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (PhysicsVolume* v = body.carrier_) {
        if (v->inWorld) {
            Reinsert(*v);
        }
        return;
    }
    if (!body.Enabled() || body.IsDestroying()) {
        return;
    }
    for (const auto& component : body.gameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->world_ == this && collider->volume_ &&
            collider->volume_->inWorld && !collider->volume_->body) {
            Reinsert(*collider->volume_);
            return;
        }
    }
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
    PhysicsVolume* v = body.carrier_;
    if (!v || !v->inWorld) {
        return;
    }
    const Transform& t = v->collider->transform();
    Place(*v, t.Position(), t.Rotation());
    impl_->world.updateSingleAabb(v->object.get());
}

// ---- the crowd grid ----

namespace {

// The volume's centre, footprint radius and vertical extent, as the grid sees it: upright,
// whatever the object's rotation.
struct Footprint {
    Vec3 centre;
    float radius, halfX, halfZ, bottom, top;
};

Footprint FootprintOf(const PhysicsVolume& v, Vec3 position, Quat rotation) {
    Footprint f{};
    f.centre = position + rotation * (v.collider->Center() * v.lastScale);
    float halfHeight = 0.0f;
    switch (v.collider->GetShape()) {
        case Collider::Shape::Sphere:
            f.radius = v.dims.x;
            halfHeight = v.dims.x;
            break;
        case Collider::Shape::Capsule:
            f.radius = v.dims.x;
            halfHeight = std::max(v.dims.y * 0.5f, v.dims.x);
            break;
        case Collider::Shape::Box:
            f.halfX = v.dims.x * 0.5f;
            f.halfZ = v.dims.z * 0.5f;
            f.radius = std::max(f.halfX, f.halfZ);
            halfHeight = v.dims.y * 0.5f;
            break;
    }
    f.bottom = f.centre.y - halfHeight;
    f.top = f.centre.y + halfHeight;
    return f;
}

uint32_t OwnerOf(const PhysicsVolume& v) {
    return v.collider->gameObject().Id().index;
}

// What a crowd body and a pusher both carry: where they stand, how far they reach, what
// they meet and whose they are.
template <typename Record>
Record CrowdRecordOf(const PhysicsVolume& v, const Footprint& f, const PhysicsLayers& layers) {
    Record record;
    record.x = f.centre.x;
    record.z = f.centre.z;
    record.radius = f.radius;
    record.bottom = f.bottom;
    record.top = f.top;
    record.group = LayerBit(v.layer);
    record.mask = layers.CollisionMask(v.layer);
    record.owner = OwnerOf(v);
    return record;
}

}  // namespace

// Hands the volume to this step's crowd: a member (true; the grid moves it after Bullet's
// step), or a pusher (a kinematic body where it is heading, a fixed solid volume). Triggers
// and Bullet's own dynamic bodies take no part.
bool PhysicsWorld::AddToCrowd(PhysicsVolume& v, Vec3 position, Quat rotation, float dt) {
    CrowdGrid& crowd = impl_->crowd;
    const PhysicsLayers& layers = layers_;
    Rigidbody* rb = v.body;
    if (v.collider->IsTrigger() || (rb && !rb->IsKinematic() && !v.crowdMember)) {
        return false;
    }
    if (v.crowdMember) {
        Vec3 move(0.0f);
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            move = (rb->moveTarget_ - position) / dt;
        }
        v.moveVelocity = Vec3(move.x, 0.0f, move.z);
        const Vec3 velocity = rb->velocity_ + v.moveVelocity;
        auto body = CrowdRecordOf<CrowdBody>(v, FootprintOf(v, position, rotation), layers);
        body.vx = velocity.x;
        body.vz = velocity.z;
        body.inverseMass = 1.0f / rb->Mass();
        v.crowdIndex = crowd.AddBody(body);
        return true;
    }
    const Vec3 at = rb && rb->hasMove_ ? rb->moveTarget_ : position;
    const Footprint f = FootprintOf(v, at, rotation);
    auto pusher = CrowdRecordOf<CrowdPusher>(v, f, layers);
    if (v.collider->GetShape() == Collider::Shape::Box) {
        pusher.shape = CrowdPusher::Shape::Box;
        pusher.halfX = f.halfX;
        pusher.halfZ = f.halfZ;
        const Vec3 axis = rotation * Vec3(1.0f, 0.0f, 0.0f);
        const float length = std::sqrt(axis.x * axis.x + axis.z * axis.z);
        if (length > 1e-4f) {
            pusher.axisX = axis.x / length;
            pusher.axisZ = axis.z / length;
        }
    }
    crowd.AddPusher(pusher);
    return false;
}

// The grid's result into the member's object, Bullet body and velocity. The height stays.
void PhysicsWorld::TakeFromCrowd(PhysicsVolume& v) {
    const CrowdBody& moved = impl_->crowd.Body(static_cast<size_t>(v.crowdIndex));
    const Vec3 offset = v.lastRotation * (v.collider->Center() * v.lastScale);
    Transform& t = v.collider->transform();
    t.SetPosition(Vec3(moved.x - offset.x, v.lastPosition.y, moved.z - offset.z));
    Place(v, t.Position(), v.lastRotation);
    v.body->velocity_ = Vec3(moved.vx, 0.0f, moved.vz) - v.moveVelocity;
    v.moveVelocity = Vec3(0.0f);
    v.crowdIndex = -1;
}

CrowdMode PhysicsWorld::Crowd() const {
    return impl_->crowdMode;
}

void PhysicsWorld::SetCrowd(CrowdMode mode) {
    Impl& m = *impl_;
    if (m.crowdMode == mode) {
        return;
    }
    m.crowdMode = mode;
    const bool grid = mode == CrowdMode::Grid;
    m.world.getPairCache()->setOverlapFilterCallback(grid ? &m.crowdFilter : nullptr);
    m.broadphase.setVelocityPrediction(grid ? kCrowdLeafPrediction : 0.0f);
    if (mode == CrowdMode::Grid) {
        m.crowd.Reserve(2 * m.volumes.size(), 2 * m.volumes.size());
    }
    for (PhysicsVolume* v : m.live) {
        Reinsert(*v);  // out and in again: Bullet's pairs are made afresh under the new filter
    }
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    if (!(dt > 0.0f)) {
        return;
    }
    if (m.layersRevision != layers_.Revision()) {
        m.layersRevision = layers_.Revision();
        for (PhysicsVolume* v : m.live) {
            Reinsert(*v);
        }
    }

    const bool grid = m.crowdMode == CrowdMode::Grid;
    if (grid) {
        m.crowd.Clear();
    }
    // Transforms and pending moves into the bodies.
    for (PhysicsVolume* v : m.live) {
        Collider& collider = *v->collider;
        if (collider.gameObject().Layer() != v->layer) {
            Reinsert(*v);
        }
        const Transform& t = collider.transform();
        const Vec3 scale = t.LossyScale();
        bool reposition = false;
        if (scale != v->lastScale) {
            v->lastScale = scale;
            const Vec3 dims = WorldDimensions(collider, collider.Dimensions(), scale);
            if (dims != v->dims) {
                RebuildShape(*v, dims);
            }
            reposition = true;  // the centre offset scales too
        }
        const Vec3 position = t.Position();
        const Quat rotation = t.Rotation();
        if (reposition || position != v->lastPosition || rotation != v->lastRotation) {
            Place(*v, position, rotation);
        }
        if (grid && AddToCrowd(*v, position, rotation, dt)) {
            continue;
        }
        Rigidbody* rb = v->body;
        if (!rb) {
            continue;
        }
        auto* body = static_cast<btRigidBody*>(v->object.get());
        if (v->builtKinematic) {
            if (rb->hasMove_) {
                rb->hasMove_ = false;
                // Only the world pose moves: Bullet reads the step from the last pose and
                // pushes dynamic bodies out of the way with that velocity.
                body->setWorldTransform(Pose(*v, rb->moveTarget_, rotation));
                v->kinematicTarget = rb->moveTarget_;
                v->writeBack = true;
            }
            continue;
        }
        Vec3 move(0.0f);
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            move = (rb->moveTarget_ - position) / dt;
            move.y = 0.0f;
        }
        v->moveVelocity = move;
        const Vec3 velocity = rb->velocity_ + move;
        // Bullet integrates a set velocity without its axis lock, so height is held here.
        body->setLinearVelocity(btVector3(velocity.x, 0.0f, velocity.z));
    }

    m.world.stepSimulation(dt, 0, dt);
    ++stats_.steps;
    // After Bullet's step, so that triggers saw the crowd where the step began, as they see
    // Bullet's own bodies.
    if (grid) {
        m.crowd.Step(dt);
    }

    // Bodies back into the transforms.
    for (PhysicsVolume* v : m.live) {
        Rigidbody* rb = v->body;
        if (!rb) {
            continue;
        }
        if (v->crowdMember && v->crowdIndex >= 0) {
            TakeFromCrowd(*v);
            continue;
        }
        Transform& t = v->collider->transform();
        if (!v->builtKinematic) {
            const auto* body = static_cast<const btRigidBody*>(v->object.get());
            const Vec3 origin = FromBt(body->getWorldTransform().getOrigin());
            t.SetPosition(origin - v->lastRotation * (v->collider->Center() * v->lastScale));
            v->lastPosition = t.Position();
            const Vec3 velocity = FromBt(body->getLinearVelocity()) - v->moveVelocity;
            rb->velocity_ = Vec3(velocity.x, 0.0f, velocity.z);
            v->moveVelocity = Vec3(0.0f);
        } else if (v->writeBack) {
            v->writeBack = false;
            t.SetPosition(v->kinematicTarget);
            v->lastPosition = t.Position();
        }
    }

    // Trigger overlaps: every manifold with a trigger on one side and a point inside.
    m.current.clear();
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) {
            continue;
        }
        bool touching = false;
        for (int k = 0; k < manifold->getNumContacts() && !touching; ++k) {
            touching = manifold->getContactPoint(k).getDistance() < 0.0f;
        }
        auto* va = static_cast<PhysicsVolume*>(a->getUserPointer());
        auto* vb = static_cast<PhysicsVolume*>(b->getUserPointer());
        if (!touching || !va || !vb || va == vb) {
            continue;
        }
        if (vb->collider->serial_ < va->collider->serial_) {
            std::swap(va, vb);
        }
        m.current.push_back({va->collider->serial_, vb->collider->serial_, va->life, vb->life,
                             va->collider->Id(), vb->collider->Id()});
    }
    std::sort(m.current.begin(), m.current.end());
    m.current.erase(std::unique(m.current.begin(), m.current.end()), m.current.end());

    m.entered.clear();
    size_t j = 0;
    for (const TriggerPair& pair : m.current) {
        while (j < m.previous.size() && m.previous[j] < pair) {
            ++j;
        }
        if (j == m.previous.size() || !(m.previous[j] == pair)) {
            m.entered.push_back(pair);
        }
    }
    m.previous.swap(m.current);  // delivered from here on; nothing below changes it
    stats_.triggerEnters += static_cast<int64_t>(m.entered.size());
    stats_.triggerStays += static_cast<int64_t>(m.previous.size());

    // Handlers may switch volumes off: a volume that left the world (or left and came back)
    // since the overlap was seen hears no more of it.
    auto alive = [](EntityId id, uint64_t life) -> Collider* {
        auto* collider = static_cast<Collider*>(Entity::Find(id));
        return collider && collider->volume_ && collider->volume_->inWorld &&
                       collider->volume_->life == life
                   ? collider
                   : nullptr;
    };
    auto tell = [&](const TriggerPair& pair, bool enter, bool firstSide) {
        Collider* self =
            alive(firstSide ? pair.idA : pair.idB, firstSide ? pair.lifeA : pair.lifeB);
        Collider* other =
            alive(firstSide ? pair.idB : pair.idA, firstSide ? pair.lifeB : pair.lifeA);
        if (!self || !other) {
            return false;
        }
        GameObject& object = self->gameObject();
        if (object.IsDestroying()) {
            return true;
        }
        const auto& components = object.Components();
        for (size_t k = 0; k < components.size(); ++k) {
            Component* component = components[k].get();
            if (!component->IsActiveAndEnabled() || component->IsDestroying()) {
                continue;
            }
            if (enter) {
                component->OnTriggerEnter(*other);
            } else {
                component->OnTriggerStay(*other);
            }
            if (!alive(pair.idA, pair.lifeA) || !alive(pair.idB, pair.lifeB)) {
                return false;
            }
        }
        return true;
    };
    for (const TriggerPair& pair : m.entered) {
        if (tell(pair, true, true)) {
            tell(pair, true, false);
        }
    }
    for (const TriggerPair& pair : m.previous) {
        if (tell(pair, false, true)) {
            tell(pair, false, false);
        }
    }
}

// ---- queries ----

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) const {
    const float length = Length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
        return false;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (maxDistance / length));
    RayCallback callback(from, to, layerMask, triggers == QueryTriggers::Collide);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = Normalized(FromBt(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.collider =
        static_cast<PhysicsVolume*>(callback.m_collisionObject->getUserPointer())->collider;
    return true;
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                                uint32_t layerMask, QueryTriggers triggers) const {
    if (results.empty() || !(radius > 0.0f)) {
        return 0;
    }
    Impl& m = *impl_;
    m.querySphere.setUnscaledRadius(radius);
    m.queryObject.getWorldTransform().setIdentity();
    m.queryObject.getWorldTransform().setOrigin(ToBt(centre));
    OverlapCallback callback(results, layerMask, triggers == QueryTriggers::Collide,
                             &m.queryObject);
    m.world.contactTest(&m.queryObject, callback);
    return static_cast<int>(callback.count);
}

// ---- the static front ----

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    const PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                           uint32_t layerMask, QueryTriggers triggers) {
    const PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    return world ? world->OverlapSphere(centre, radius, results, layerMask, triggers) : 0;
}

// ---- for the module's query helpers ----

btCollisionWorld& BulletWorldOf(const PhysicsWorld& world) {
    return world.impl_->world;
}

Collider* ColliderOfBulletObject(const btCollisionObject& object) {
    const auto* volume = static_cast<const PhysicsVolume*>(object.getUserPointer());
    return volume ? volume->collider : nullptr;
}

bool QueryAcceptsObject(const btCollisionObject& object, uint32_t layerMask, bool triggers) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return proxy && QueryAccepts(proxy, layerMask, triggers);
}

}  // namespace gw
