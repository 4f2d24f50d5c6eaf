// The main window's static layout: every control, label, formula box and
// fraction line, with its twips geometry, tab index, caption and style.
#pragma once

#include "core/sections.h"
#include "ui/form.h"

#include <QString>

#include <span>

namespace Tovan::Calculator {

std::span<const Ui::Control> FTovanControls();

// A section's title as its caption in the layout writes it ("Combinacions
// (Cm,n)"), the row's with its exponent ("Binomi de Newton (a+b)ⁿ").
QString SectionTitle(Section section);

inline constexpr int clientWidthTwips = 7590;
inline constexpr int clientHeightTwips = 7020;
inline constexpr ColorValue designBackground = 0x00C0C000; // teal
inline constexpr const char *windowTitle = "Ravelda";

} // namespace Tovan::Calculator
