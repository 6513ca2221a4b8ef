/*
 * Moves the coins down by unscaled frame time and wraps them at the bottom.
 */
#include "world/CoinRain.h"

#include "platform/runtime/Time.h"

namespace gw {

void CoinRain::OnFrame() {
    const float fall = speed * Time::UnscaledDeltaTime();
    for (const Handle<RectTransform>& handle : coins) {
        if (RectTransform* coin = handle.Get()) {
            float y = coin->anchoredPosition.y - fall;
            if (y < -height) {
                // Adding the height keeps the overshoot: with 700, a coin at -705 goes to -5.
                y += height;
            }
            coin->anchoredPosition.y = y;
        }
    }
}

}  // namespace gw
