// Window layouts are given in twips (1/1440 inch). At 96 dpi a
// device-independent pixel is 15 twips; Qt's own high-dpi scaling maps those
// pixels to the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Tovan::Ui {

inline constexpr int twipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
constexpr int TwipsToPixels(int twips)
{
    const int half = twipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / twipsPerPixel : -((-twips + half) / twipsPerPixel);
}

inline QPoint TwipsPoint(int x, int y)
{
    return {TwipsToPixels(x), TwipsToPixels(y)};
}

inline QSize TwipsSize(int width, int height)
{
    return {TwipsToPixels(width), TwipsToPixels(height)};
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsPoint(left, top), TwipsSize(width, height)};
}

} // namespace Tovan::Ui
