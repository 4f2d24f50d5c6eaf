// Colour values as the windows store them: 0x00BBGGRR (red in the low
// byte), or 0x800000nn for system colour nn, which follows the platform's
// palette.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;

namespace Ui {

using ColorValue = std::int32_t;

inline constexpr ColorValue systemColorFlag = static_cast<ColorValue>(0x80000000u);
inline constexpr int systemColorCount = 25; // the standard indices 0..24
inline constexpr ColorValue threeDLight = systemColorFlag | 0x16;

// A plain colour 0x00000000..0x00FFFFFF or a system colour 0x80000000..0x80000018.
bool IsShowableColor(ColorValue value);

// The colour a value stands for; an invalid QColor for a value that is not showable.
QColor ToQColor(ColorValue value, const QPalette &palette);
QColor ToQColor(ColorValue value);

// The plain colour value of an RGB colour.
ColorValue FromQColor(const QColor &color);

// A window's background kept as its colour value, so that a system colour
// stays a system colour when it is read back.
void SetBackColor(QWidget &widget, ColorValue value);
ColorValue BackColor(const QWidget &widget);

// Text colour of a label, button or box.
void SetForeColor(QWidget &widget, ColorValue value);

} // namespace Ui
