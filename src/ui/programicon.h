// The program's icon, shared by the main window and the About window.
#pragma once

#include <QIcon>
#include <QImage>

#include <memory>
#include <vector>

class QThread;

namespace Tovan::Ui {

// The icon in every size a window shows it at (16 to 128 pixels), so that
// the title bar, the task bar and the About window take a sharp picture at
// any screen scale.
QIcon ProgramIcon();

// The same icon, its pictures read and decoded on a thread of their own
// while the window is built, so that the window can hand them to the window
// system as it is shown without waiting for them.
class ProgramIconAhead {
public:
    ProgramIconAhead();
    ~ProgramIconAhead();
    ProgramIconAhead(const ProgramIconAhead &) = delete;
    ProgramIconAhead &operator=(const ProgramIconAhead &) = delete;

    // Waits for the pictures, the first time.
    QIcon icon();

private:
    std::vector<QImage> pictures;
    std::unique_ptr<QThread> reading;
};

} // namespace Tovan::Ui
