// A window fitted to the screen it is shown on.
#pragma once

class QAbstractScrollArea;
class QWidget;

namespace Ui {

// Centres window on its screen's available area, frame included. A window
// too big for it (a high scale on a small screen) takes what there is, and
// scroller, which holds its content at its own size, scrolls.
void FitToScreen(QWidget &window, QAbstractScrollArea &scroller);

} // namespace Ui
