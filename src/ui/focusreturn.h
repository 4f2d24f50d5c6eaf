// The focus goes back to where it was when a window that the user opened
// from another closes: a screen reader then says where the user is, and the
// keyboard works on at once, with or without a window manager.
#pragma once

class QWidget;

namespace Tovan::Ui {

// When window closes while no other window of the program is active, the
// widget of another window that last had the focus takes it again, its
// window activated.
void ReturnFocusOnClose(QWidget &window);

} // namespace Tovan::Ui
