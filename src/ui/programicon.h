// The program's icon, shared by the main window and the About window.
#pragma once

#include <QIcon>

namespace Tovan::Ui {

// The icon in every size a window shows it at (16 to 128 pixels), so that
// the title bar, the task bar and the About window take a sharp picture at
// any screen scale.
QIcon ProgramIcon();

} // namespace Tovan::Ui
