#include "platform/physics/RayFan.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace gw {
namespace {

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

// Bullet's ray test reaches a volume when the ray meets its broadphase box (the leaf's,
// which is wider than the shape). Testing a slightly wider box here can only add volumes the
// ray misses anyway, never drop one it hits, so the nearest hit stays Bullet's.
constexpr float kBoxSlack = 1e-3f;
// Bullet's convex ray cast finds a surface to within about a centimetre; a hit it reports
// lies no nearer than this in front of the volume's box.
constexpr float kCastTolerance = 0.1f;

// Whether the segment from + t·delta, t in [0, 1], meets the box widened by the slack, and
// the t where it enters.
bool SegmentMeetsBox(const btVector3& from, const btVector3& delta, const float* lo,
                     const float* hi, float& entry) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = lo[axis] - kBoxSlack;
        const float b = hi[axis] + kBoxSlack;
        const float o = from[axis];
        const float d = delta[axis];
        if (d == 0.0f) {
            if (o < a || o > b) {
                return false;
            }
            continue;
        }
        float t0 = (a - o) / d;
        float t1 = (b - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    entry = enter;
    return true;
}

// Collects leaves in the order Bullet's own tree walks visit them (depth first, second
// child first, the moving set before the static one), so that of two hits at exactly the
// same distance the fan keeps the one a plain ray test would keep. False when more than
// `capacity` volumes qualify, or the tree is deeper than a battle's ever is.
template <typename Store>
bool Walk(const btDbvtNode* root, const btDbvtVolume& box, uint32_t mask, bool triggers,
          size_t capacity, size_t& count, Store store) {
    if (!root) {
        return true;
    }
    std::array<const btDbvtNode*, 128> stack;
    size_t depth = 0;
    stack[depth++] = root;
    while (depth > 0) {
        const btDbvtNode* node = stack[--depth];
        if (!Intersect(node->volume, box)) {
            continue;
        }
        if (node->isinternal()) {
            if (depth + 2 > stack.size()) {
                return false;
            }
            stack[depth++] = node->childs[0];
            stack[depth++] = node->childs[1];
            continue;
        }
        const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!QueryAcceptsObject(*object, mask, triggers)) {
            continue;
        }
        if (count == capacity) {
            return false;
        }
        store(count++, object, node->volume);
    }
    return true;
}

struct FanRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    FanRayCallback(const btVector3& from, const btVector3& to, uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return QueryAcceptsObject(*object, mask, triggers);
    }
    uint32_t mask;
    bool triggers;
};

}  // namespace

bool RayFan::Begin(Vec3 origin, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    world_ = PhysicsWorld::CurrentOrNull();
    origin_ = origin;
    maxDistance_ = maxDistance;
    layerMask_ = layerMask;
    triggers_ = triggers;
    overflowed_ = false;
    count_ = 0;
    if (!world_ || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
        return false;
    }
    btCollisionWorld& bullet = BulletWorldOf(*world_);
    auto* broadphase = static_cast<btDbvtBroadphase*>(bullet.getBroadphase());
    // Every ray of the fan stays inside this box.
    const btVector3 reach(maxDistance + kBoxSlack, maxDistance + kBoxSlack,
                          maxDistance + kBoxSlack);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(origin) - reach, ToBt(origin) + reach);
    const bool hitTriggers = triggers == QueryTriggers::Collide;
    auto store = [this](size_t i, const btCollisionObject* object, const btDbvtVolume& volume) {
        Candidate& c = candidates_[i];
        c.object = object;
        for (int axis = 0; axis < 3; ++axis) {
            c.lo[axis] = volume.Mins()[axis];
            c.hi[axis] = volume.Maxs()[axis];
        }
    };
    size_t count = 0;
    if (!Walk(broadphase->m_sets[0].m_root, box, layerMask, hitTriggers, kCapacity, count, store) ||
        !Walk(broadphase->m_sets[1].m_root, box, layerMask, hitTriggers, kCapacity, count, store)) {
        overflowed_ = true;
        return true;
    }
    count_ = count;
    return count_ > 0;
}

bool RayFan::Cast(Vec3 direction, RaycastHit& hit) const {
    if (overflowed_) {
        return world_->Raycast(origin_, direction, hit, maxDistance_, layerMask_, triggers_);
    }
    const float length = Length(direction);
    if (count_ == 0 || !(length > 0.0f)) {
        return false;
    }
    // The same end points, callback and per-volume test as PhysicsWorld::Raycast's, so the
    // hit is the same to the last bit.
    const btVector3 from = ToBt(origin_);
    const btVector3 to = ToBt(origin_ + direction * (maxDistance_ / length));
    FanRayCallback callback(from, to, layerMask_, triggers_ == QueryTriggers::Collide);
    btTransform fromPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    btTransform toPose;
    toPose.setIdentity();
    toPose.setOrigin(to);
    const btVector3 delta = to - from;
    // A volume whose box the ray enters beyond the nearest hit so far cannot give a nearer
    // one: Bullet takes a hit only when it is strictly nearer. The box is wider than the
    // shape (its margin and Bullet's own slack), and the allowance below covers the cast's
    // own tolerance, so skipping such volumes changes nothing.
    const float allowance = kCastTolerance / maxDistance_;
    for (size_t i = 0; i < count_; ++i) {
        if (callback.m_closestHitFraction == 0.0f) {
            break;  // nothing can be nearer than the origin
        }
        const Candidate& c = candidates_[i];
        float entry = 0.0f;
        if (!SegmentMeetsBox(from, delta, c.lo, c.hi, entry) ||
            entry > callback.m_closestHitFraction + allowance) {
            continue;
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(c.object),
                                        c.object->getCollisionShape(),
                                        c.object->getWorldTransform(), callback);
    }
    if (!callback.hasHit()) {
        return false;
    }
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = Normalized(FromBt(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * maxDistance_;
    hit.collider = ColliderOfBulletObject(*callback.m_collisionObject);
    return true;
}

}  // namespace gw
