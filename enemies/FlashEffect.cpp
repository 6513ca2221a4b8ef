/*
 * Recolours one material on a timer: Flash sets the hit colour and OnFrame restores the normal one
 * after flashTime. As long as there is no material, colour changes are ignored.
 */
#include "enemies/FlashEffect.h"

#include "platform/runtime/Time.h"

namespace gw {

void FlashEffect::Init() {
    // The colour is read once only; read again after a death, the dark tint would be taken for the
    // normal colour.
    if (!material) {
        if (MeshRenderer* mesh = modelMesh.Get()) {
            material = mesh->material();
            normalColor = material->GetColor();
        }
    }
    SetColor(normalColor);
}

void FlashEffect::Flash() {
    timer = 0.0f;
    if (isBusy) {
        return;
    }
    isBusy = true;
    SetColor(flashColor);
}

void FlashEffect::Dead() {
    // Cleared first so no later frame puts the living colour back.
    isBusy = false;
    SetColor(deadColor);
}

void FlashEffect::OnFrame() {
    if (!isBusy) {
        return;
    }
    timer += Time::DeltaTime();
    if (timer >= flashTime) {
        SetColor(normalColor);
        isBusy = false;
    }
}

void FlashEffect::SetColor(Color color) {
    if (material) {
        material->SetColor(color);
    }
}

}  // namespace gw
