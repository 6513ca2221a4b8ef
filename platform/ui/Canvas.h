#pragma once
// The root of a UI tree. Every active object below it with a RectTransform is laid out
// against the canvas's rectangle and drawn in hierarchy order (parents before children,
// later siblings on top).
//
// Screen space: the canvas covers the screen. It is authored at `referenceResolution`
// (for example 1080 x 1920 portrait) and scaled like a canvas scaler that matches width or
// height: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight).
// With match 0 the canvas always spans the reference width; with 1 the reference height.
// Its size in canvas units is screen size / scale, so anchored layouts adapt to portrait
// and landscape.
//
// World space: the canvas is a flat rectangle of `worldSize` canvas units centred on its
// object's world position; one canvas unit is `worldScale` world units. The renderer turns
// it to face the camera (boss bars, damage numbers). Its layout is in canvas units about
// the canvas centre.
//
// Canvases with a higher `sortingOrder` draw above and take presses first.
//
// Usage:
//   auto& canvas = hud.AddComponent<Canvas>();
//   canvas.referenceResolution = {1080, 1920};
//   canvas.matchWidthOrHeight = 0.5f;

#include <vector>

#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace gw {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    int sortingOrder = 0;
    // World space only.
    Vec2 worldSize{200.0f, 50.0f};
    float worldScale = 0.01f;
    // Drawn moved in screen space so that it stays inside the screen and off every
    // ScreenKeepOut (the HUD); left out of the frame when it fits nowhere.
    bool keepOnScreen = false;

    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // Screen pixels per canvas unit at this screen size (1 for a world canvas).
    float ScaleFactor(Vec2 screenSize) const;
    // The canvas rectangle in canvas units.
    Vec2 CanvasSize(Vec2 screenSize) const;

    // Every active canvas in draw order: ascending sortingOrder, then creation order.
    // `out` is cleared first and reused by the caller, so a warm call allocates nothing.
    static void ActiveCanvases(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

  private:
    long long registration_ = 0;
};

}  // namespace gw
