// Colour values on Qt widgets: a system colour follows the platform's palette.
#pragma once

#include "core/colorvalue.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace Tovan::Ui {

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

} // namespace Tovan::Ui
