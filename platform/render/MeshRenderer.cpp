/*
 * Ties mesh renderers and blob shadows to the scene's draw lists: enabling adds the component,
 * disabling or destroying it removes it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/RenderScene.h"

namespace gw {

MeshRenderer::MeshRenderer(MeshKind kind, Color color)
    : kind_(kind), material_(Material::Make(color)) {}

// A null material becomes a new white one, so the colour accessors can dereference `material_`
// unchecked.
MeshRenderer::MeshRenderer(MeshKind kind, std::shared_ptr<Material> material)
    : kind_(kind), material_(material ? std::move(material) : Material::Make(Color::White())) {}

// The scene holds raw pointers, so the entry must go before the object does. After OnDisable this
// finds the component unlisted and does nothing.
MeshRenderer::~MeshRenderer() {
    RenderScene::Remove(RenderScene::meshes(), this);
}

// Null is ignored and the current material stays.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (material) {
        material_ = std::move(material);
    }
}

void MeshRenderer::OnEnable() {
    RenderScene::Add(RenderScene::meshes(), this);
}
void MeshRenderer::OnDisable() {
    RenderScene::Remove(RenderScene::meshes(), this);
}

BlobShadow::~BlobShadow() {
    RenderScene::Remove(RenderScene::shadows(), this);
}
void BlobShadow::OnEnable() {
    RenderScene::Add(RenderScene::shadows(), this);
}
void BlobShadow::OnDisable() {
    RenderScene::Remove(RenderScene::shadows(), this);
}

}  // namespace gw
