/*
 * Clamps each axis on its own: an 800 wide frame in a 1920 wide area starting at 0 may start
 * anywhere from 0 to 1120.
 */
#include "shell/window_placement.h"

#include <algorithm>

QPoint WindowPlacement(const QRect &available, const QSize &frame, QPoint preferred)
{
    const auto clamp = [](int value, int low, int length, int room) {
        const int high = low + room - length;
        // std::clamp requires low <= high, so a frame larger than the area is settled first.
        return high < low ? low : std::clamp(value, low, high);
    };
    return {clamp(preferred.x(), available.left(), frame.width(), available.width()),
            clamp(preferred.y(), available.top(), frame.height(), available.height())};
}
