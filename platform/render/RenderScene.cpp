/*
 * Holds the program-wide lists of components to draw, as raw pointers that the components add and
 * remove themselves. Meshes and shadows use slot lists, where each item knows its index and
 * leaving only blanks an entry; the public getters close the blanks before handing the list out.
 * Cameras and lights use plain vectors that are searched, and their order decides which one is the
 * main one.
 */
#include "platform/render/RenderScene.h"

#include <algorithm>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace gw {

// Pooled objects join and leave these lists as they come and go in a battle; sized up front,
// a crowd larger than any before does not make them grow mid-frame.
RenderScene::Slots<MeshRenderer>& RenderScene::meshes() {
    // The lambda runs once, on the first call. Its result is built in place or moved, so the
    // reserved capacity is kept.
    static Slots<MeshRenderer> list = [] {
        Slots<MeshRenderer> reserved;
        reserved.items.reserve(8192);
        return reserved;
    }();
    return list;
}
RenderScene::Slots<BlobShadow>& RenderScene::shadows() {
    static Slots<BlobShadow> list = [] {
        Slots<BlobShadow> reserved;
        reserved.items.reserve(2048);
        return reserved;
    }();
    return list;
}
std::vector<Camera*>& RenderScene::cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<DirectionalLight*>& RenderScene::lights() {
    static std::vector<DirectionalLight*> list;
    return list;
}

const std::vector<MeshRenderer*>& RenderScene::MeshRenderers() {
    return Compacted(meshes());
}
const std::vector<BlobShadow*>& RenderScene::BlobShadows() {
    return Compacted(shadows());
}
const std::vector<Camera*>& RenderScene::Cameras() {
    return cameras();
}
const std::vector<DirectionalLight*>& RenderScene::Lights() {
    return lights();
}

// Closes the holes in place and in order: A, null, B becomes A, B, and B's slot changes from 2 to
// 1. `out` never passes the read position, so no unread entry is overwritten. The result is the
// live list, not a copy: adding or removing items while walking it can move or blank entries.
template <class T>
const std::vector<T*>& RenderScene::Compacted(Slots<T>& list) {
    if (list.holes > 0) {
        size_t out = 0;
        for (T* item : list.items) {
            if (item) {
                item->renderSlot_ = out;
                list.items[out++] = item;
            }
        }
        list.items.resize(out);
        list.holes = 0;
    }
    return list.items;
}

template <class T>
void RenderScene::Add(Slots<T>& list, T* item) {
    // A second Add of a listed item must not pass, or the item would stand in two places with only
    // one slot to remove it by.
    if (item->renderSlot_ != kUnlisted) {
        return;
    }
    if (list.items.size() == list.items.capacity()) {
        Compacted(list);  // room from the holes before the list would grow
    }
    // The slot is taken after the compaction above, which may have shortened the list.
    item->renderSlot_ = list.items.size();
    list.items.push_back(item);
}

template <class T>
void RenderScene::Remove(Slots<T>& list, T* item) {
    if (item->renderSlot_ == kUnlisted) {
        return;
    }
    list.items[item->renderSlot_] = nullptr;
    item->renderSlot_ = kUnlisted;
    // Compacts once more than half the entries are holes: of 5 entries, two removals leave the
    // list alone (4 > 5 fails) and the third closes it up to 2. The cost of a pass is thus spread
    // over many removals.
    if (++list.holes * 2 > list.items.size()) {
        Compacted(list);
    }
}

// The search keeps duplicates out, since these items carry no slot to tell that they are listed.
template <class T>
void RenderScene::Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void RenderScene::Remove(std::vector<T*>& list, T* item) {
    // Order is kept: the first camera enabled stays the main one.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

// The templates are defined in this source file, so the components' own files link against these
// instantiations. A new listed type needs its own pair here.
template void RenderScene::Add(Slots<MeshRenderer>&, MeshRenderer*);
template void RenderScene::Remove(Slots<MeshRenderer>&, MeshRenderer*);
template void RenderScene::Add(Slots<BlobShadow>&, BlobShadow*);
template void RenderScene::Remove(Slots<BlobShadow>&, BlobShadow*);
template void RenderScene::Add(std::vector<Camera*>&, Camera*);
template void RenderScene::Remove(std::vector<Camera*>&, Camera*);
template void RenderScene::Add(std::vector<DirectionalLight*>&, DirectionalLight*);
template void RenderScene::Remove(std::vector<DirectionalLight*>&, DirectionalLight*);

// Takes the earliest entry of this runtime. A camera that is removed and added again goes to the
// end, behind the others.
Camera* RenderScene::MainCamera(const Runtime& runtime) {
    for (Camera* camera : cameras()) {
        if (&camera->gameObject().runtime() == &runtime) {
            return camera;
        }
    }
    return nullptr;
}

DirectionalLight* RenderScene::MainLight(const Runtime& runtime) {
    for (DirectionalLight* light : lights()) {
        if (&light->gameObject().runtime() == &runtime) {
            return light;
        }
    }
    return nullptr;
}

}  // namespace gw
