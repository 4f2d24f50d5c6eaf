// A window fitted to the screen it is shown on.
#pragma once

class QAbstractScrollArea;
class QWidget;

namespace Ui {

// Centres window on its screen's available area, frame included, when it is
// first shown. A window too big for it (a high scale on a small screen)
// takes what there is, and scroller, which holds its content at its own
// size, scrolls: in the one direction that needs it where the other fits.
// A window manager frames a window only once it is shown, so the window is
// fitted again when its frame turns out other than it was fitted for.
void FitToScreen(QWidget &window, QAbstractScrollArea &scroller);

} // namespace Ui
