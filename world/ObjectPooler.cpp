/*
 * Builds every pool once in OnCreate and then serves requests by rotating each tag's ring of
 * copies. SpawnFromPool and the hiding methods reach a ring through Find, which warns about an
 * unknown tag. Copies are never handed back: hiding one only deactivates it, and its turn comes
 * round again.
 */
#include "world/ObjectPooler.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace gw {

void ObjectPooler::OnCreate() {
    Instance = this;
    poolDictionary.clear();
    Runtime& runtime = gameObject().runtime();
    for (const Pool& pool : pools) {
        if (poolDictionary.contains(pool.tag)) {
            Log::Warning("Pool with tag " + pool.tag +
                         " is listed more than once; only the first is built.");
            continue;
        }
        HandleRing<GameObject> queue;
        GameObject& group = runtime.CreateObject(pool.tag, &transform());
        // A negative size must become 0 here, as the cast would turn it into a huge count; the
        // loop below then makes no copies.
        queue.Reserve(pool.size > 0 ? static_cast<size_t>(pool.size) : 0u);
        for (int32_t i = 0; i < pool.size; ++i) {
            GameObject& copy = runtime.Instantiate(pool.prefab, &group.transform());
            copy.SetActive(false);
            queue.PushBack(copy);
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

HandleRing<GameObject>* ObjectPooler::Find(std::string_view tag) {
    // The map's default hash takes only std::string keys, so the view is copied for the lookup.
    auto it = poolDictionary.find(std::string(tag));
    if (it == poolDictionary.end()) {
        Log::Warning("Pool with tag " + std::string(tag) + " doesn't exist.");
        return nullptr;
    }
    return &it->second;
}

GameObject* ObjectPooler::SpawnFromPool(std::string_view tag, Vec3 position, Quat rotation) {
    HandleRing<GameObject>* queue = Find(tag);
    if (!queue) {
        return nullptr;
    }
    // With 3 copies, requests 1 to 3 get different ones and request 4 gets the first again, moved
    // without being hidden first.
    GameObject* object = queue->TakeFrontToBack();
    if (!object) {
        // No copies (a size of 0), or the copy was destroyed behind the pool's back.
        Log::Warning("Pool with tag " + std::string(tag) + " has no object to give.");
        return nullptr;
    }
    object->SetActive(true);
    object->transform().SetPositionAndRotation(position, rotation);
    return object;
}

void ObjectPooler::HideAllObjectInPool(std::string_view tag) {
    HandleRing<GameObject>* queue = Find(tag);
    if (!queue) {
        return;
    }
    for (const Handle<GameObject>& handle : *queue) {
        GameObject* object = handle.Get();
        if (object && object->ActiveSelf()) {
            object->SetActive(false);
        }
    }
}

void ObjectPooler::HideAllObjectsInPools() {
    // A tag listed twice is visited twice; the second pass finds its copies already inactive.
    for (const Pool& pool : pools) {
        HideAllObjectInPool(pool.tag);
    }
}

}  // namespace gw
