#pragma once
// A coloured, optionally sprited rectangle. A filled image shows only the fraction
// `fillAmount` of its rectangle, growing from the fill origin (health bars, cooldowns).
//
// Usage:
//   auto& bar = go.AddComponent<Image>();
//   bar.sprite = "bar_fill";
//   bar.type = ImageType::Filled;
//   bar.fillAmount = health / float(maxHealth);

#include <string>

#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"

namespace gw {

enum class ImageType { Simple, Filled };
enum class FillOrigin { Left, Right };

class Image : public Component {
  public:
    std::string sprite;  // sprite name or id; empty draws a plain colour rectangle
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;  // 0..1, used by filled images
    bool raycastTarget = true;

    float ClampedFill() const;
    // The part of `rect` that is drawn: all of it for a simple image, the filled fraction
    // for a filled one. `uvMinX` / `uvMaxX` give the matching horizontal range of the
    // sprite (0..1) so the sprite is cut, not squeezed.
    Rect VisibleRect(const Rect& rect, float* uvMinX = nullptr, float* uvMaxX = nullptr) const;
};

}  // namespace gw
