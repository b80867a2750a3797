#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of the given outer size goes: at preferred when it lies wholly inside the
// available area there, otherwise moved the least way that puts it inside; a window larger
// than the area keeps the area's top-left corner, so that its title bar and its first
// controls stay reachable.
QPoint WindowPlacement(const QRect &available, const QSize &frame, QPoint preferred);
