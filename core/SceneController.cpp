/*
 * Hides a scene change behind an image whose opacity a coroutine changes frame by frame. LoadScene
 * starts that coroutine, which enables the image, darkens it, loads the scene, waits and clears it
 * again before disabling it.
 */
#include "core/SceneController.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

namespace gw {

void SceneController::OnCreate() {
    if (Image* image = fader.Get()) {
        // 20 units larger than the canvas and centred, so no edge of the screen peeks
        // through on any aspect ratio.
        if (auto* rect = image->gameObject().GetComponent<RectTransform>()) {
            rect->Stretch();
            rect->sizeDelta = {20.0f, 20.0f};
        }
    }
    ShowFader(false);
}

void SceneController::LoadScene(int index, float duration, float waitTime) {
    StartSequence(Fade(index, duration, waitTime));
}

Sequence SceneController::Fade(int index, float duration, float waitTime) {
    ShowFader(true);
    float t = 0.0f;
    SetFaderAlpha(0.0f);
    co_await NextFrame();
    for (;;) {
        // t is the finished share of the fade, not seconds: with a duration of 2 and frames of 0.5
        // s it grows by 0.25, so alpha runs 0.25, 0.5, 0.75.
        t += Time::DeltaTime() / duration;
        if (t >= 1.0f) {
            break;
        }
        SetFaderAlpha(std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
    }
    // The loop ends without drawing its last step, so full opacity is set here, before the load it
    // has to cover.
    SetFaderAlpha(1.0f);
    gameObject().runtime().LoadScene(index);
    co_await WaitSeconds(waitTime);

    t = 0.0f;
    SetFaderAlpha(1.0f - std::clamp(t, 0.0f, 1.0f));
    co_await NextFrame();
    for (;;) {
        t += Time::DeltaTime() / duration;
        if (t >= 1.0f) {
            break;
        }
        SetFaderAlpha(1.0f - t);
        co_await NextFrame();
    }
    ShowFader(false);
}

void SceneController::ShowFader(bool shown) {
    if (Image* image = fader.Get()) {
        image->SetEnabled(shown);
    }
}

void SceneController::SetFaderAlpha(float alpha) {
    if (Image* image = fader.Get()) {
        image->color = Color{blackColor, blackColor, blackColor, alpha};
    }
}

}  // namespace gw
