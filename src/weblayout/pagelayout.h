// The main window's layout and texts as the web page reads them: its table
// of controls (twips geometry, tab index, caption, style, accessible name,
// the button Enter presses), the names of each section's controls, and
// every text of the window that the page shows, all taken from where the
// window takes them, so that the page and the window cannot drift apart.
#pragma once

#include <QJsonObject>

namespace Tovan::WebLayout {

// Needs a QCoreApplication with Qt's Catalan texts installed for the
// message boxes' buttons ("D'acord", "Sí", "No"), as the window has them.
QJsonObject PageLayout();

} // namespace Tovan::WebLayout
