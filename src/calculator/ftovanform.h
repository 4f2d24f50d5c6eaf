// The main window's static layout: every control, label, formula box and
// fraction line, with its twips geometry, tab index, caption and style.
#pragma once

#include "ui/form.h"

#include <span>

namespace Tovan::Calculator {

std::span<const Ui::Control> FTovanControls();

inline constexpr int clientWidthTwips = 7590;
inline constexpr int clientHeightTwips = 7020;
inline constexpr ColorValue designBackground = 0x00C0C000; // teal

} // namespace Tovan::Calculator
