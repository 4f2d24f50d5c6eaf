// A window fitted to the screen it is shown on.
#pragma once

#include <QRect>

class QAbstractScrollArea;
class QWidget;

namespace Tovan::Ui {

// Centres window on its screen's available area, frame included, when it is
// first shown. A window too big for it (a high scale on a small screen)
// takes what there is, and scroller, which holds its content at its own
// size, scrolls: in the one direction that needs it where the other fits.
// A window manager frames a window only once it is shown, so the window is
// fitted again when its frame turns out other than it was fitted for.
void FitToScreen(QWidget &window, QAbstractScrollArea &scroller);

// Where a window of frame size wanted goes beside the frame of main, within
// available: on the first side of main (right, left, below, above) with room
// for all of it, else on the side with room for the most of it down to
// smallest, at that size; else at wanted's size where it covers least of
// main. Beside main it lines up with main's top or left edge where it can.
QRect PlaceBeside(QSize wanted, QSize smallest, const QRect &main, const QRect &available);

// Sizes window, about to be shown, to wanted (where there is less room, no
// less than smallest) and moves it beside main, on main's screen.
void ShowBeside(QWidget &window, const QWidget &main, QSize wanted, QSize smallest);

} // namespace Tovan::Ui
