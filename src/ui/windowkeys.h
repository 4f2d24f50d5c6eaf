// The keys every main window takes: F10 to the menu bar and back, and
// Shift+F10 for the focused control's context menu, like the Menu key.
#pragma once

class QMainWindow;

namespace Tovan::Ui {

// F10 takes the keyboard to the menu bar and opens its first menu on its
// first entry, from where the arrows reach the rest; once an entry runs
// (and any box it showed has closed), or Esc leaves the menu bar, the
// control that had the focus has it again.
void InstallMenuBarKeys(QMainWindow &window);

// Shift+F10 opens the focused control's context menu, at its current item
// in a list.
void InstallContextMenuKey(QMainWindow &window);

} // namespace Tovan::Ui
