// What "Càlcul" shows, saves and prints of a working: its heading, the
// plain text of one working or of several as one document, and the pages
// to print. Kept apart from the window, which only writes and prints them.
#pragma once

#include "core/calculationtext.h"
#include "ui/textbookprint.h"

#include <QString>

#include <string>
#include <vector>

namespace Tovan::Calculator {

// A working as the window keeps it: its section's title and the core's
// working with its problem.
struct TitledCalculation {
    QString title;
    Calculation calculation;
    bool operator==(const TitledCalculation &) const = default;
};

// "Combinacions (Cm,n): C52,5".
QString HeadingOf(const TitledCalculation &working);

// The heading, a blank line and the working's lines, as plain text; several
// workings one after another, two blank lines between them.
QString PlainText(const std::vector<const TitledCalculation *> &workings);

// The workings as pages print them: each headed, each page topped by the
// problem and its count ("C52,5 = 2598960").
std::vector<Ui::PrintedWorking>
PrintedWorkings(const std::vector<const TitledCalculation *> &workings);

} // namespace Tovan::Calculator
