// Workings printed as a textbook's pages: each headed by its problem,
// their lines set as textbook lines (ui/textbook.h) and broken only where a
// line may break, a long list of numbered arrangements in as many columns as
// fit the page's width; every page with the problem and its count at the
// top and its number at the foot.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace Tovan::Ui {

struct PrintedWorking {
    std::string heading; // "Combinacions (Cm,n): C52,5"
    std::string head;    // on top of its pages: "C52,5 = 2598960"
    std::vector<std::string> lines;
};

// Prints the workings one after another in font (its point size), a new
// one on the same page where its start fits. False if the device could not
// be painted on.
bool PrintWorkings(QPagedPaintDevice &device, const std::vector<PrintedWorking> &workings,
                   const QFont &font);

} // namespace Tovan::Ui
