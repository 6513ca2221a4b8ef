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
// and landscape. With `scaleMode` Expand the scale is the smaller of the two ratios: a
// screen wider than the reference matches height, a narrower one matches width, so the
// whole reference canvas is always on screen and nothing authored for it is cut.
//
// Safe area: the part of the screen clear of a notch, rounded corners or a home bar, set
// once for all canvases as insets in screen pixels (zero on a desktop). A RectTransform
// with `fitSafeArea` lays out as that rectangle, so a page anchored inside it stays clear.
//
// Joystick zone: a screen canvas may keep a band along the bottom of its safe area for the
// on-screen joystick (`joystickZoneHeight`, canvas units), the one place the band is
// defined: the stick rests in it and pages lay their widgets out above it. JoystickZone /
// FindJoystickZone give it in screen pixels. Floating world cards (damage numbers) are not
// kept off the whole band, only off the stick itself, which carries a ScreenKeepOut, so a
// hit low on the screen still shows its number beside the stick.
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
#include "platform/ui/RectTransform.h"

namespace gw {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

// Screen pixels cut off each edge of the screen.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The reference canvas every screen canvas starts from; input records measure pointers in
// its units.
inline constexpr float kReferenceCanvasWidth = 1080.0f;
inline constexpr float kReferenceCanvasHeight = 1920.0f;
inline constexpr float kReferenceCanvasMatch = 0.5f;
// Screens narrower than the reference match its width and wider ones its height, so the
// reference canvas always fits whole.
inline constexpr CanvasScaleMode kReferenceCanvasScaleMode = CanvasScaleMode::Expand;

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{kReferenceCanvasWidth, kReferenceCanvasHeight};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = kReferenceCanvasMatch;  // 0 = match width, 1 = match height
    float joystickZoneHeight = 0.0f;                   // canvas units; 0: no zone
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
    // The same for any reference size and match.
    static float ScaleFactorFor(Vec2 reference, CanvasScaleMode mode, float match, Vec2 screenSize);
    // The canvas rectangle in canvas units.
    Vec2 CanvasSize(Vec2 screenSize) const;

    // The safe area of the screen in screen pixels (the whole screen for a world canvas).
    Rect SafeRect(Vec2 screenSize) const;
    // The joystick's band at the bottom of the safe area, screen pixels; empty (zero size)
    // when the canvas keeps none.
    Rect JoystickZone(Vec2 screenSize) const;

    // Insets of the safe area for every screen canvas (a phone's notch; tests).
    static void SetSafeAreaInsets(const ScreenInsets& insets);
    static const ScreenInsets& SafeAreaInsets();
    // The joystick zone of the topmost active screen canvas that keeps one; false if none.
    static bool FindJoystickZone(Vec2 screenSize, Rect* out);

    // Every active canvas in draw order: ascending sortingOrder, then creation order.
    // `out` is cleared first and reused by the caller, so a warm call allocates nothing.
    static void ActiveCanvases(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

  private:
    long long registration_ = 0;
};

}  // namespace gw
