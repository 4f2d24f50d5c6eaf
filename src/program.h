// The whole program as main() runs it: Qt's own texts in Catalan, the main
// window with the Qt implementations of the message box, the colour chooser
// and the program starter, and the colour module it shares with the colour
// dialog. Built after the QApplication.
#pragma once

#include "calculator/ftovan.h"
#include "colors/colors.h"
#include "ui/colorchooser.h"
#include "ui/messagebox.h"
#include "ui/programstarter.h"
#include "ui/qttexts.h"

#include <QStringList>

namespace Tovan {

class Program {
public:
    // With the option --user-folder among the arguments, the program works
    // in the user's own folder (startfolder.h).
    explicit Program(const QStringList &arguments = {});

    FTovan &mainWindow() { return window; }
    // False when the user's folder was asked for and could not be used.
    bool inRequestedFolder() const { return inStartFolder; }
    // Shows the main window; the program ends when it closes.
    void show();

private:
    // First, so that Qt's texts are Catalan before any window exists.
    Ui::CatalanQtTexts qtTexts;
    Ui::QtMessageBox messageBox;
    // Before the windows: the main window reads its colour file from the
    // folder it starts in.
    bool inStartFolder;
    Ui::QtProgramStarter programStarter;
    Ui::QtColorChooser colorChooser;
    Colors colors;
    FTovan window;
};

} // namespace Tovan
