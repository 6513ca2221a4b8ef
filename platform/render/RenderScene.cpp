#include "platform/render/RenderScene.h"

#include <algorithm>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace gw {
namespace {

// Pooled objects join and leave these lists as they come and go in a battle; sized up front,
// a crowd larger than any before does not make them grow mid-frame.
template <class T>
std::vector<T*> Reserved(size_t count) {
    std::vector<T*> list;
    list.reserve(count);
    return list;
}

}  // namespace

std::vector<MeshRenderer*>& RenderScene::meshes() {
    static std::vector<MeshRenderer*> list = Reserved<MeshRenderer>(8192);
    return list;
}
std::vector<BlobShadow*>& RenderScene::shadows() {
    static std::vector<BlobShadow*> list = Reserved<BlobShadow>(2048);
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
    return meshes();
}
const std::vector<BlobShadow*>& RenderScene::BlobShadows() {
    return shadows();
}
const std::vector<Camera*>& RenderScene::Cameras() {
    return cameras();
}
const std::vector<DirectionalLight*>& RenderScene::Lights() {
    return lights();
}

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

template void RenderScene::Add(std::vector<MeshRenderer*>&, MeshRenderer*);
template void RenderScene::Remove(std::vector<MeshRenderer*>&, MeshRenderer*);
template void RenderScene::Add(std::vector<BlobShadow*>&, BlobShadow*);
template void RenderScene::Remove(std::vector<BlobShadow*>&, BlobShadow*);
template void RenderScene::Add(std::vector<Camera*>&, Camera*);
template void RenderScene::Remove(std::vector<Camera*>&, Camera*);
template void RenderScene::Add(std::vector<DirectionalLight*>&, DirectionalLight*);
template void RenderScene::Remove(std::vector<DirectionalLight*>&, DirectionalLight*);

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
