#pragma once
// A general pool of reusable scene objects grouped by a text tag: each pool names a
// template and a number of copies made up front, under a child object named after the tag.
// A request takes the copy used longest ago (even if it is still showing), shows it and
// places it; a pool of n copies serves the n most recent requests.
//
// Mistakes in the set-up or the calls are logged as warnings and never crash: an unknown
// tag ("Pool with tag X doesn't exist."), a pool with no copies, a tag listed twice (the
// first pool keeps the tag; the later one is not built).
//
// Usage:
//   pooler.pools = {{"spark", sparkTemplate, 12}};        // before the object's creation
//   if (GameObject* spark = ObjectPooler::Instance->SpawnFromPool("spark", p, rot)) { ... }
//   ObjectPooler::Instance->HideAllObjectsInPools();

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HandleRing.h"
#include "platform/runtime/Template.h"

namespace gw {

class ObjectPooler : public Component {
  public:
    struct Pool {
        std::string tag;
        Template prefab;
        int32_t size = 0;
    };

    // The last pooler created.
    static inline Handle<ObjectPooler> Instance;

    std::vector<Pool> pools;
    std::unordered_map<std::string, HandleRing<GameObject>> poolDictionary;

    // The copy of `tag` used longest ago, active at `position` and `rotation`; null with a
    // warning when there is no such pool or it has no copies.
    GameObject* SpawnFromPool(std::string_view tag, Vec3 position, Quat rotation);
    // Every active copy of `tag` becomes inactive; the queue's order stays.
    void HideAllObjectInPool(std::string_view tag);
    void HideAllObjectsInPools();

    void OnCreate() override;

  private:
    HandleRing<GameObject>* Find(std::string_view tag);
};

}  // namespace gw
