// Where a window opened beside the main window lies: how much of the main
// window's frame it covers, and the least that a window of its size could
// cover anywhere on the screen.
#pragma once

#include <QRect>

#include <algorithm>

// The area of main that window covers.
inline int CoveredArea(const QRect &window, const QRect &main)
{
    const QRect over = window.intersected(main);
    return over.isEmpty() ? 0 : over.width() * over.height();
}

// The least area of main that a window of size covers, over its places
// within available, every step pixels.
inline int LeastCoveredArea(QSize size, const QRect &main, const QRect &available, int step = 2)
{
    int least = main.width() * main.height();
    for (int y = available.top(); y + size.height() <= available.bottom() + 1; y += step)
        for (int x = available.left(); x + size.width() <= available.right() + 1; x += step)
            least = std::min(least, CoveredArea(QRect(QPoint(x, y), size), main));
    return least;
}
