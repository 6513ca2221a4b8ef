/*
 * Keeps RenderScene's list of lights in step with this component: enabling adds it, disabling or
 * destroying removes it.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/render/RenderScene.h"

namespace gw {

DirectionalLight::~DirectionalLight() {
    RenderScene::Remove(RenderScene::lights(), this);
}
void DirectionalLight::OnEnable() {
    RenderScene::Add(RenderScene::lights(), this);
}
void DirectionalLight::OnDisable() {
    RenderScene::Remove(RenderScene::lights(), this);
}

}  // namespace gw
